// The grid ciphers' key searches (Playfair 8×7, Polybius 9×9).
#pragma once

#include "analysis/crack.h"

#include <string_view>

namespace analysis {

CrackReport crack_playfair(std::u32string_view cipher_text, const CrackOptions &options);
CrackReport crack_polybius(std::u32string_view cipher_text, const CrackOptions &options);

} // namespace analysis

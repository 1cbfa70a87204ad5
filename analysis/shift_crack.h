// Breaking the shift ciphers: Caesar and Vigenère.
#pragma once

#include "analysis/crack.h"

#include <string_view>

namespace analysis {

// Every distinct Caesar shift ranked by fit; each key is the smallest shift
// (in decimal) that gives its decryption.
CrackReport crack_caesar(std::u32string_view cipher_text, const CrackOptions &options);

// The key length by the index of coincidence and Kasiski's repeats, each key
// letter by frequency fit, then a polish by quadgram score.
CrackReport crack_vigenere(std::u32string_view cipher_text, const CrackOptions &options);

} // namespace analysis

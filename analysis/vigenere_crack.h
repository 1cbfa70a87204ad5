// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking Vigenère.
#pragma once

#include "analysis/crack.h"

#include <string_view>

namespace analysis {

// The key length by the index of coincidence and Kasiski's repeats, each key
// letter by frequency fit, then a polish by quadgram score.
CrackReport crack_vigenere(std::u32string_view cipher_text, const CrackOptions &options);

} // namespace analysis

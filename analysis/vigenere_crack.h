// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking Vigenère.
#pragma once

#include "analysis/crack_report.h"

#include <cstddef>
#include <string_view>

namespace analysis {

// The fewest letters the search works on (key_searches.h shows it).
inline constexpr std::size_t vigenere_least_letters = 30;

// The key length by the index of coincidence and Kasiski's repeats, each key
// letter by frequency fit, then a polish by quadgram score.
CrackReport crack_vigenere(std::u32string_view cipher_text, const CrackOptions &options);

} // namespace analysis

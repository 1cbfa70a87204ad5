// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pairs of a grid cipher's text as the cipher takes them, two grid
// characters at a time from the start, counted: what the analysis window
// lists for Playfair, whose cipher text keeps the pairs of its message.
#pragma once

#include "ciphers/catalogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct PairCount {
    std::u32string pair; // two grid characters, lower-case
    std::size_t count;
};

// The `most` most common pairs of the text (field text) of a grid cipher
// (Playfair, Polybius), the most common first, ties in order of first
// appearance. The text is read as the cipher reads it: lower-cased, line
// breaks as spaces, the characters the grid lacks set aside.
std::vector<PairCount> most_common_pairs(ciphers::CipherId cipher, std::u32string_view text,
                                         std::size_t most);

} // namespace tables

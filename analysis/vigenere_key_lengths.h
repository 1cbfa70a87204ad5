// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Vigenère key search reads from a cipher text about its key's
// length, for showing: the index of coincidence of each key length's columns,
// and the lengths the search goes on to try.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace analysis {

struct KeyLengthEvidence {
    std::size_t length;
    // The mean chance that two characters of one column of this length are
    // the same: high for the key's length and its multiples, low for the rest.
    double coincidence;
    bool tried; // the search tries keys of this length
};

// For each key length from 1 to `longest` (field text).
std::vector<KeyLengthEvidence> vigenere_key_lengths(std::u32string_view cipher_text,
                                                    std::size_t longest);

} // namespace analysis

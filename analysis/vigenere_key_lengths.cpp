// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vigenere_key_lengths.h"

#include "analysis/vigenere_text.h"

#include <algorithm>

namespace analysis {

std::vector<KeyLengthEvidence> vigenere_key_lengths(std::u32string_view cipher_text,
                                                    std::size_t longest) {
    const VigenereText text = read_vigenere_text(cipher_text);
    const std::size_t longest_tried = longest_key_tried(text);
    const std::vector<bool> tried = candidate_lengths(text, longest_tried);
    std::vector<KeyLengthEvidence> lengths;
    for (std::size_t length = 1; length <= longest; ++length)
        lengths.push_back(
            {length, index_of_coincidence(text, length), length <= longest_tried && tried[length]});
    return lengths;
}

} // namespace analysis

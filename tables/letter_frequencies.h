// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter frequencies of a text beside those of the language it looks like:
// what the windows' frequency chart shows.
#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct LetterFrequencies {
    analysis::Language language;  // the language most of the text's letters belong to
    std::u32string letters;       // that language's lower-case letters in alphabet order
    std::vector<double> text;     // by letter: its share of the text's letters of that language
    std::vector<double> model;    // by letter: its share in the language's own texts
    std::size_t letter_count = 0; // the text's letters of that language, either case
};

// Nothing when the text holds no Russian or English letter.
std::optional<LetterFrequencies> letter_frequencies(std::u32string_view text);

} // namespace tables

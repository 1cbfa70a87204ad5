// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/foreign_texts.h"

#include "ciphers/alphabets.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace foreign_texts {
namespace {

std::size_t below(std::size_t bound, std::mt19937_64 &random) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

} // namespace

std::u32string random_letters(analysis::Language language, std::size_t length,
                              std::mt19937_64 &random) {
    const std::u32string_view letters = analysis::lower_letters(language);
    const std::size_t spacing = below(3, random); // run together, groups of five, words
    std::u32string text;
    std::size_t word_left = 5;
    while (text.size() < length) {
        if (spacing != 0 && word_left == 0) {
            text.push_back(U' ');
            word_left = spacing == 1 ? 5 : 1 + below(9, random);
            continue;
        }
        text.push_back(letters[below(letters.size(), random)]);
        --word_left;
    }
    return text;
}

std::u32string columnar_transposition(std::u32string_view message, std::mt19937_64 &random) {
    const std::size_t columns = 4 + below(9, random);
    std::vector<std::size_t> order(columns);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::u32string text;
    for (const std::size_t column : order)
        for (std::size_t i = column; i < message.size(); i += columns)
            text.push_back(message[i]);
    return text;
}

std::u32string simple_substitution(std::u32string_view message, std::mt19937_64 &random) {
    namespace a = ciphers::alphabets;
    std::u32string text(message);
    for (const auto &[lower, upper] : {std::pair{a::russian_lower, a::russian_upper},
                                       std::pair{a::latin_lower, a::latin_upper}}) {
        std::vector<std::size_t> image(lower.size());
        std::iota(image.begin(), image.end(), 0);
        std::shuffle(image.begin(), image.end(), random);
        for (char32_t &c : text) {
            if (const auto at = lower.find(c); at != std::u32string_view::npos)
                c = lower[image[at]];
            else if (const auto up = upper.find(c); up != std::u32string_view::npos)
                c = upper[image[up]];
        }
    }
    return text;
}

std::u32string any_foreign_text(std::u32string_view message, analysis::Language language,
                                std::mt19937_64 &random) {
    switch (below(3, random)) {
    case 0:
        return random_letters(language, message.size(), random);
    case 1:
        return columnar_transposition(message, random);
    default:
        return simple_substitution(message, random);
    }
}

} // namespace foreign_texts

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/mixed_text.h"

#include "ciphers/alphabets.h"
#include "ciphers/text.h"

#include <random>
#include <string_view>

namespace bench {
namespace {

namespace alphabets = ciphers::alphabets;

constexpr std::u32string_view punctuation = U",,,..!?:;-\"()";

char32_t pick(std::mt19937 &random, std::u32string_view members) {
    return members[random() % members.size()];
}

// A word of 2 to 10 letters; some start with a capital, a few are all capitals.
void append_word(std::mt19937 &random, std::u32string_view lower, std::u32string_view upper,
                 std::u32string &text) {
    const std::size_t length = 2 + random() % 9;
    const unsigned style = random() % 100;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t letter = random() % lower.size();
        const bool capital = style < 3 || (style < 18 && i == 0);
        text.push_back(capital ? upper[letter] : lower[letter]);
    }
}

void append_number(std::mt19937 &random, std::u32string &text) {
    const std::size_t length = 1 + random() % 4;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(pick(random, alphabets::digits));
}

} // namespace

std::u32string mixed_text(std::size_t characters) {
    if (characters == 0)
        return {};
    std::mt19937 random(20261215);
    std::u32string text;
    text.reserve(characters + 16);
    std::size_t line_start = 0;
    while (text.size() + 1 < characters) {
        const unsigned kind = random() % 100;
        if (kind < 82)
            append_word(random, alphabets::russian_lower, alphabets::russian_upper, text);
        else if (kind < 94)
            append_word(random, alphabets::latin_lower, alphabets::latin_upper, text);
        else
            append_number(random, text);
        if (random() % 100 < 12)
            text.push_back(pick(random, punctuation));
        if (text.size() - line_start > 60 + random() % 20) {
            text.push_back(ciphers::line_break);
            line_start = text.size();
        } else {
            text.push_back(U' ');
        }
    }
    text.resize(characters - 1);
    text.push_back(ciphers::line_break);
    return text;
}

} // namespace bench

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two languages the analysis knows, and their letters: the ciphers'
// alphabets (ciphers/alphabets.h), whose index of a letter the analysis uses
// as its number everywhere.
#pragma once

#include "ciphers/alphabets.h"

#include <string_view>

namespace analysis {

enum class Language { russian, english };

// How a text is written, and so which of a language's two models reads it: in
// words, or its letters run on without spaces.
enum class Spacing { spaced, letters_only };

// The language's lower-case letters in alphabet order: the 33 Russian ones
// with «ё», or a–z.
constexpr std::u32string_view lower_letters(Language language) {
    return language == Language::russian ? ciphers::alphabets::russian_lower
                                         : ciphers::alphabets::latin_lower;
}

inline constexpr int not_a_letter = -1;

// The index of a letter of the language in lower_letters, in either case;
// not_a_letter for any other character.
int letter_index(Language language, char32_t c);

// The same for a lower-case letter; not_a_letter for a capital too.
int lower_letter_index(Language language, char32_t lower);

} // namespace analysis

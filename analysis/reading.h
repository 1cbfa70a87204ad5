// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How well a text reads as Russian or English, in percent: the one measure
// every key search gives its keys, the windows and the command line show, and
// a search's credibility rests on.
//
// A text's quadgrams are scored by the language model, each language's
// letters by its own model: with the space as a symbol when the text is
// written in words, by the letters-only model when it runs on without spaces,
// so that both are judged by the same standard. Where the mean lies between
// the language's noise (0) and its own texts (1) is mapped to a percent by a
// logistic curve calibrated on texts that neither the model, the benchmark nor
// the tests were built from (see reading.cpp).
#pragma once

#include "analysis/language.h"
#include "analysis/language_model.h"
#include "ciphers/catalogue.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace analysis {

// A decryption that reads at least this well is credible: the curve's middle,
// chosen on the calibration corpus (see reading.cpp).
inline constexpr double credible_percent = 50;

// A text with fewer letters than this is never credible: a handful of
// letters can read as anything.
inline constexpr std::size_t least_credible_letters = 8;

// Only a text's first characters are read: more change the percent by less
// than one.
inline constexpr std::size_t read_characters = 65'536;

// What a text is made of, white space apart.
struct Makeup {
    std::size_t letters = 0; // Russian and Latin, in either case
    std::size_t others = 0;  // digits, signs, other scripts

    std::size_t characters() const { return letters + others; }
    friend bool operator==(const Makeup &, const Makeup &) = default;
};

// The makeup of the text's first read_characters.
Makeup makeup_of(std::u32string_view text);

// Whether a text has letters enough to be a cipher text of a message: the
// ciphers write a message's letters as letters (Caesar, Atbash, Vigenère) or
// spread them over a grid that is mostly letters (Playfair, Polybius), so no
// key makes a text of digits (groups of five, a square's coordinates) read
// as a language, though a search over millions of keys may meet one that
// seems to.
bool made_of_letters(const Makeup &makeup);

struct Reading {
    Language language = Language::russian; // of most of its letters
    double likeness = 0;                   // LanguageModel::likeness, weighted by letters
    double likeness_percent = 0;           // 0–100: likeness_percent(likeness)
    bool credible = false;                 // likeness_percent >= credible_percent, letters enough
    Spacing spacing = Spacing::spaced;     // the model that read it
    std::size_t letters = 0;               // the letters read, of both languages

    friend bool operator==(const Reading &, const Reading &) = default;
};

// The percent of a likeness (LanguageModel::likeness): the calibrated curve.
double likeness_percent(double likeness);

// How the text is written: letters-only when its runs of letters are far
// longer than words.
Spacing spacing_of(std::u32string_view lower_text);

// The same for a text of `letters` letters in `runs` runs between other characters.
Spacing spacing_of_letters(std::size_t letters, std::size_t runs);

// The reading of a text in both languages (each language's letters by its own
// model, the likeness weighted by their numbers), or in `language` alone when
// the text has any of its letters.
Reading reading_of(std::u32string_view text, std::optional<Language> language = std::nullopt);

// The reading of the decryption of a cipher text with a key. The cipher text
// is lower-cased first: the searches find keys for the lower-cased text. A
// decryption that holds Russian look-alikes of Latin letters (Polybius) is
// also read with the Latin letters back, and the better reading counts. No
// decryption of a cipher text that is not made of letters is credible.
Reading reading_of_key(ciphers::CipherId cipher, std::u32string_view cipher_text,
                       std::u32string_view key, std::optional<Language> language = std::nullopt);

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The signs a text bears that tell the ciphers' outputs apart, measured as
// numbers: which characters occur, how the text reads as it stands, shifted
// by its best Caesar shift, mirrored and with the quick Vigenère key, how its
// letters coincide, how Playfair's grid characters pair and how Polybius's
// square characters repeat in each half. identify weighs them; the trainer
// of its weights (tools/train_identification.cpp) measures its texts with the
// same function.
#pragma once

#include "analysis/language.h"
#include "analysis/reading.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace analysis {

// The measurements identify weighs, each a number of the order of one.
enum class Measure {
    log_length,           // log of the characters, line breaks apart
    letter_share,         // Russian and Latin letters among the characters
    space_share,          // spaces among the characters
    symbol_share,         // digits and symbols among the characters
    all_capitals,         // 1 when (almost) every letter is a capital
    capital_share,        // capitals among the letters, when not all are
    line_breaks,          // 1 when a line break stands inside the text
    numero_share,         // «№» among «№» and spaces
    reading,              // likeness of the text as it stands
    reading_weight,       // the same times the letters read, in hundreds
    caesar,               // likeness of the best Caesar shift other than none
    caesar_weight,        //
    atbash,               // likeness of the text mirrored
    atbash_weight,        //
    vigenere,             // likeness of the quick Vigenère key search's decryption
    vigenere_weight,      //
    vigenere_long_key,    // 1 when that key has more than one letter
    coincidence,          // the letters' index of coincidence, flat 0 .. the language's 1
    period_gain,          // how much more the best key length's columns coincide than all
    grid_odd,             // 1 when Playfair's grid characters are odd in number
    grid_doubles,         // log(1 + pairs of two equal grid characters)
    grid_pairs,           // when none: how unlikely that is by chance, in tens of nats
    square_foreign,       // log(1 + «ё» and Latin a c e o p x y), which Polybius never writes
    square_halves,        // (first − second) / (first + second) of the halves' coincidence
    square_halves_weight, // the same times the square of the characters, in tens
};
inline constexpr std::size_t measure_count =
    static_cast<std::size_t>(Measure::square_halves_weight) + 1;

// Every character falls in one class: each lower-case Russian and Latin
// letter, Russian capitals, Latin capitals, each digit, the space, the line
// break, «№», each symbol any cipher writes, and all others.
namespace character_classes {
inline constexpr std::u32string_view symbols = U"!\"#$%&()+,-./:;=?@[\\]|";
inline constexpr std::size_t russian_lower = 0;
inline constexpr std::size_t latin_lower = russian_lower + 33;
inline constexpr std::size_t russian_capital = latin_lower + 26;
inline constexpr std::size_t latin_capital = russian_capital + 1;
inline constexpr std::size_t digit = latin_capital + 1;
inline constexpr std::size_t space = digit + 10;
inline constexpr std::size_t line_break = space + 1;
inline constexpr std::size_t numero = line_break + 1;
inline constexpr std::size_t symbol = numero + 1;
inline constexpr std::size_t other = symbol + symbols.size();
} // namespace character_classes
inline constexpr std::size_t character_class_count = character_classes::other + 1;

std::size_t character_class(char32_t c);

struct TextSigns {
    std::array<double, measure_count> measures{};
    std::array<std::size_t, character_class_count> class_counts{};
    std::array<char32_t, character_class_count> first_of_class{}; // each class's first character

    // The numbers the reasons name.
    std::size_t characters = 0;              // line breaks apart
    Language language = Language::russian;   // of most letters
    Reading as_is, caesar, atbash, vigenere; // caesar: of its shift; vigenere: of its key
    std::size_t caesar_shift = 0;
    std::size_t vigenere_key_length = 0; // 0: no key
    double coincidence = 0;              // flat 0 .. the language's 1
    std::size_t period = 0;              // the key length the columns point to; 0: none
    std::size_t numeros = 0, capitals = 0, line_breaks = 0;
    bool all_capitals = false;
    std::size_t doubled_pairs = 0;
    bool odd_grid_count = false;
    double halves = 0; // square_halves

    double measure(Measure m) const { return measures[static_cast<std::size_t>(m)]; }
};

// The readings look at the text's first characters only: past them, a text
// is told apart no better, only slower.
inline constexpr std::size_t characters_read_for_signs = 3000;
// The other signs at this many.
inline constexpr std::size_t characters_counted_for_signs = 20000;

TextSigns text_signs(std::u32string_view text);

} // namespace analysis

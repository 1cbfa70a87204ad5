// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What breaking Caesar and Vigenère share: both move each letter within its
// own alphabet, so a cipher text keeps its languages' letters apart, and each
// language's letters are scored with that language's model as a stream of
// symbols whose letters are then moved back.
#pragma once

#include "analysis/crack_report.h"
#include "analysis/language.h"
#include "analysis/reading.h"
#include "ciphers/alphabets.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace analysis::shift_streams {

inline constexpr int russian_size = static_cast<int>(lower_letters(Language::russian).size());
inline constexpr int latin_size = static_cast<int>(lower_letters(Language::english).size());
inline constexpr int cycle_size =
    static_cast<int>(ciphers::alphabets::vigenere_symbol_cycle.size());

// Caesar and Vigenère search a cipher text's first characters only: far more
// than any key they can find needs, and quick, in little memory, however long
// the text. The key found then decrypts the whole text.
inline constexpr std::size_t searched_characters = 50'000;

inline int modulo(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The failures: fewer letters than the search needs (none when there are
// enough), or no decryption that reads as Russian or English, the best being
// that of `best_key`.
std::optional<CrackReport> refusal_if_too_short(std::size_t letters, std::size_t needed);
CrackReport not_credible(const Reading &best, std::u32string best_key);

// A language's letters in a cipher text as a symbol stream (see symbol_stream):
// each letter's index in its alphabet, with the key place of its character
// (Vigenère; 0 for Caesar), and one space for each run of anything else.
struct LetterStream {
    std::vector<std::uint8_t> symbols;
    std::vector<int> place; // per symbol: the key place, or -1 for a space
    std::size_t letters = 0;
};

std::size_t quadgram_count(const LetterStream &stream);

// Both languages' streams of a cipher text, read character by character: a
// letter of one language is a space in the other's stream.
class LetterStreams {
  public:
    LetterStreams(); // each stream starts after a space

    void add_russian(int index, int place);
    void add_latin(int index, int place);
    void add_other(); // a space in both
    void finish();    // each stream ends with a space

    const LetterStream &russian() const { return ru_; }
    const LetterStream &latin() const { return en_; }
    std::size_t letters() const { return ru_.letters + en_.letters; }

  private:
    LetterStream ru_, en_;
    std::uint8_t ru_space_, en_space_;
};

} // namespace analysis::shift_streams

// What breaking Caesar and Vigenère share: both move each letter within its
// own alphabet, so a cipher text keeps its languages' letters apart, and each
// language's letters are scored with that language's model as a stream of
// symbols whose letters are then moved back.
#pragma once

#include "analysis/language_model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace analysis::shift_streams {

inline constexpr int russian_size = 33;
inline constexpr int latin_size = 26;
inline constexpr int cycle_size = 26;
// Vigenère's cycle of sixteen symbols and the digits (ciphers/vigenere.cpp).
inline constexpr std::u32string_view symbol_cycle = U" !\"#$%(),-.:;?@\\0123456789";

// The least likeness (0 noise, 1 the language's own texts) of a credible decryption.
inline constexpr double least_likeness = 0.25;

// The index of a Russian or Latin letter in its alphabet, in either case; -1 for others.
int russian_index(char32_t c);
int latin_index(char32_t c);

inline int modulo(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The failures, in English.
std::string too_short(std::size_t needed, std::size_t has);
std::string not_credible(std::string_view cipher);

// A language's letters in a cipher text as a symbol stream (see symbol_stream):
// each letter's index in its alphabet, with the key place of its character
// (Vigenère; 0 for Caesar), and one space for each run of anything else.
struct LetterStream {
    std::vector<std::uint8_t> symbols;
    std::vector<int> place; // per symbol: the key place, or -1 for a space
    std::size_t letters = 0;
};

void add_separator(LetterStream &stream, std::uint8_t space);
void add_letter(LetterStream &stream, int index, int place);

// Where a stream's mean quadgram score lies between the model's noise (0)
// and its texts (1).
double likeness(const LanguageModel &model, double score, std::size_t quadgrams);
std::size_t quadgram_count(const LetterStream &stream);

} // namespace analysis::shift_streams

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Vigenère cipher text as the key sees it, and the key lengths it suggests:
// the index of coincidence of the columns and Kasiski's repeats.
#pragma once

#include "analysis/shift_streams.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace analysis {

// Every character of the three groups (Russian letters, Latin letters, the
// symbol cycle) takes the next key place.
struct VigenereText {
    // Per key place, in text order: the group (0 Russian, 1 Latin, 2 cycle)
    // and the index in it.
    std::vector<std::uint8_t> group, index;
    shift_streams::LetterStreams streams; // each letter's place is its key place
    std::size_t russian_letters() const { return streams.russian().letters; }
    std::size_t latin_letters() const { return streams.latin().letters; }
    std::size_t letters() const { return streams.letters(); }
};

VigenereText read_vigenere_text(std::u32string_view cipher_text);

// The beginning of a cipher text that holds its first `places` key places.
std::u32string_view first_places(std::u32string_view cipher_text, std::size_t places);

// The mean index of coincidence of the columns of a key length: the chance
// that two characters of one column are the same.
double index_of_coincidence(const VigenereText &text, std::size_t length);

// The longest key the search tries on the text: a key needs some places per
// letter of its own.
std::size_t longest_key_tried(const VigenereText &text);

// Whether the search tries every key length on the text: it does on short texts.
bool tries_every_length(const VigenereText &text);

// Candidate key lengths up to `longest`, marked: every one on a short text;
// else the best by the index of coincidence, the best by Kasiski's repeats,
// and the divisors of each (a key repeated has the same columns as the key).
std::vector<bool> candidate_lengths(const VigenereText &text, std::size_t longest);

} // namespace analysis

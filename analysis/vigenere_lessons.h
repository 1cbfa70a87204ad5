// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking Vigenère the way it is taught, for showing: Kasiski's table of
// repeats, what the index of coincidence of plain text and of random
// letters would be for a text's make-up, and each column's letters for a key
// length with the shift that fits them best. Places are key places: only the
// characters a key letter moves count.
#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// A run of three or more characters met again `distance` key places later;
// a run inside a longer one at the same distance is not listed on its own.
struct KasiskiRepeat {
    std::u32string characters{};
    std::size_t first = 0, second = 0; // key places, from 0
    std::size_t distance = 0;
    std::vector<std::size_t> divisors{}; // of the distance, from 2 to the longest key length asked
};

struct KasiskiTable {
    std::vector<KasiskiRepeat> repeats; // the longest first, then by place
    std::size_t left_out = 0;           // repeats beyond the most asked for
    // For each key length up to the longest asked (index 0 unused): how many
    // of all the distances it divides.
    std::vector<std::size_t> support;
};

// Reads the first 20 000 key places at most.
KasiskiTable kasiski_table(std::u32string_view cipher_text, std::size_t longest_length,
                           std::size_t most_listed);

// The index of coincidence (as vigenere_key_lengths measures it) that a
// column would have if the text were Russian or English prose with the same
// share of letters and symbols, and if it were random letters and symbols.
struct CoincidenceReferences {
    double russian = 0, english = 0, random = 0;
    Language language = Language::russian; // the language most of its letters would be
};

CoincidenceReferences coincidence_references(std::u32string_view cipher_text);

// Each column of a key length: how often each letter of the text's main
// language stands in it, and the key value its letters' frequencies fit best
// (the key search's first guess at that key letter).
struct VigenereColumns {
    Language language = Language::russian;
    std::vector<std::vector<int>> counts; // per column, per letter
    std::vector<int> best_values;
    std::u32string key; // the best values as key letters
};

VigenereColumns vigenere_columns(std::u32string_view cipher_text, std::size_t length);

} // namespace analysis

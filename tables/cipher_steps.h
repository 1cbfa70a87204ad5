// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A message taken through its cipher one step at a time, for learners: a
// character for Caesar, Atbash and Vigenère, a pair for Playfair, a column of
// coordinates (or a character's two digits) for Polybius. Each step names the
// rule it applies, the cells of the cipher's table (cipher_tables.h) it reads
// and writes, and the piece of the result it adds: the pieces joined are
// exactly what the engine returns for the same fields. The substitutions, the
// grids and the pair rules are the engines' own (ciphers/engine_parts.h).
#pragma once

#include "tables/cipher_tables.h"

#include "ciphers/catalogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

enum class Direction { encrypt, decrypt };

enum class StepRule {
    shift,            // Caesar: the character moves `amount` places along its alphabet
    mirror,           // Atbash: the character's mirror in its alphabet
    key_letter_shift, // Vigenère: moved `amount` places by the key letter `key_letter`
    passes,           // nothing the cipher handles: the characters pass as they are
    same_column,      // Playfair: both in one column
    same_row,         // Playfair: both in one row
    rectangle,        // Playfair: the other corners of their rectangle
    coordinates,      // Polybius: a character's cell gives its two digits
    cell_of_digits,   // Polybius: two digits give a cell and its character
};

// A cell of a CipherTable: the index of its row and of the cell in it.
struct Spot {
    std::size_t row = 0, cell = 0;
    friend bool operator==(const Spot &, const Spot &) = default;
};

struct CipherStep {
    StepRule rule = StepRule::passes;
    std::u32string taken{};  // what the cipher works on in this step (a pair may hold a filler)
    std::u32string output{}; // the piece of the result this step adds
    std::vector<Spot> from{}, to{};  // the table's cells read and written
    int amount = 0;                  // shift and key_letter_shift: places moved (back, decrypting)
    char32_t key_letter = 0;         // key_letter_shift: the key letter, as typed
    bool filler = false;             // Playfair encryption: the pair got a filler «я»
    std::size_t fillers_dropped = 0; // Playfair decryption: letters of «яя» deleted
    // Polybius: this step's places in the coordinates, and its two digits (1 to 9).
    std::vector<std::size_t> digit_places{};
    int row_digit = 0, column_digit = 0;
};

struct StepWalk {
    CipherTable table{}; // the table the spots point into
    bool done = false;   // false: the engine refuses these fields (see `refusal`)
    enum class Refusal { none, no_key, empty, odd_count } refusal = Refusal::none;
    std::vector<CipherStep> steps{};
    // Polybius: every digit of the coordinates, the first line (rows for
    // encryption) and then the second; steps' digit_places index it.
    std::vector<int> coordinates{};
};

// The steps for `message` and `key` (field texts, as the cipher window holds them).
StepWalk cipher_steps(ciphers::CipherId cipher, Direction direction, std::u32string_view message,
                      std::u32string_view key);

} // namespace tables

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the code-breaking search knows of each grid cipher, one record per
// cipher: its grid, how it reads a character, how it decrypts, and what the
// search may take for granted about it. A third grid cipher is a third record.
#pragma once

#include "analysis/language.h"
#include "ciphers/catalogue.h"
#include "ciphers/char_table.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace analysis {

struct Grid; // grid_keys.h

struct GridShape {
    int rows, columns;
    int cell_count() const { return rows * columns; }
};

// Decrypts the cipher text's grid symbols with a grid into `plain`: its first
// plain.size() characters (the whole text when of the same size).
using SymbolDecryption = void (*)(std::span<const std::uint8_t> cipher, const Grid &grid,
                                  std::span<std::uint8_t> plain);

struct GridCipher {
    ciphers::CipherId id;
    GridShape shape;
    // The grid's characters in their base order: the grid a code word without
    // grid characters lays out. A character's index here is its symbol.
    std::u32string_view base_order;
    // The character whose cell a lower-case character reads as (the engine's
    // look-alikes); nullptr when every character reads as itself.
    char32_t (*read_as)(char32_t lower);
    SymbolDecryption decrypt_symbols;
    // It enciphers pairs, so its cipher texts hold an even count of grid characters.
    bool in_pairs;
    // Turning the grid's rows or columns cyclically gives the same decryption.
    bool turns_decrypt_alike;
    // The languages whose letters the grid holds.
    std::vector<Language> languages;
    // The symbol of each lower-case character a cipher text may hold in the
    // grid, look-alikes included.
    ciphers::CharTable symbols;

    // The character read_as reads c as.
    char32_t read(char32_t lower) const { return read_as ? read_as(lower) : lower; }
    bool holds(Language language) const;
};

// Every grid cipher's record.
std::span<const GridCipher> all_grid_ciphers();

// The record of a grid cipher; throws std::invalid_argument for any other.
const GridCipher &grid_cipher(ciphers::CipherId id);

} // namespace analysis

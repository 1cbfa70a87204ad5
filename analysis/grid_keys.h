// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Grids of the grid ciphers as small arrays of numbers, and the conversions
// between a grid and a code word: every grid can be written as a code word
// (its characters in order, up to where the rest follows the base order),
// which the engines lay out as that very grid.
#pragma once

#include "analysis/grid_ciphers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

inline constexpr int max_grid_cells = 81;

// A grid's characters are numbered by their place in the base order (their
// symbol); the grid holds each symbol in one cell.
struct Grid {
    int cell_count = 0;
    std::array<std::uint8_t, max_grid_cells> symbol_at{}; // the symbol in each cell
    std::array<std::uint8_t, max_grid_cells> cell_of{};   // the cell of each symbol

    friend bool operator==(const Grid &, const Grid &) = default;
};

// The grid the engine lays out for a code word (any case, no line break).
Grid grid_of_key(const GridCipher &cipher, std::u32string_view key);

// A code word as symbols, and the grid it lays out; a symbol met again is
// ignored, as the engines ignore a repeated character.
using KeySymbols = std::vector<std::uint8_t>;
KeySymbols key_symbols_of(const Grid &grid); // the shortest code word
Grid grid_of_key_symbols(const KeySymbols &key, int cell_count);

// The symbols of a code word already lower-cased (a word of a list): the
// same grid as grid_of_key without lower-casing again.
KeySymbols key_symbols_of_lower(const GridCipher &cipher, std::u32string_view lower_key);

// The length of the shortest code word that lays out the grid: the characters
// after it follow the base order, so it ends where the final rising run of
// symbols begins.
int key_length(const Grid &grid);

// The shortest code word that lays out the grid.
std::u32string key_of_grid(const GridCipher &cipher, const Grid &grid);

} // namespace analysis

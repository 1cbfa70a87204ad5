// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Grid layouts from code words and back, through the engines' own keyed
// alphabet and base orders.
#include "analysis/grid_keys.h"

#include "ciphers/keyed_alphabet.h"
#include "ciphers/text.h"

#include <algorithm>

namespace analysis {

Grid grid_of_key(const GridCipher &cipher, std::u32string_view key) {
    std::u32string lower = ciphers::lower_case(key);
    for (char32_t &c : lower)
        c = cipher.read(c);
    const std::u32string alphabet = ciphers::build_keyed_alphabet(lower, cipher.base_order);
    Grid grid;
    grid.cell_count = static_cast<int>(cipher.base_order.size());
    for (int cell = 0; cell < grid.cell_count; ++cell) {
        const auto symbol = static_cast<std::uint8_t>(cipher.symbols.get(alphabet[cell]));
        grid.symbol_at[cell] = symbol;
        grid.cell_of[symbol] = static_cast<std::uint8_t>(cell);
    }
    return grid;
}

int key_length(const Grid &grid) {
    int length = grid.cell_count - 1;
    while (length > 0 && grid.symbol_at[length - 1] < grid.symbol_at[length])
        --length;
    return std::max(length, 0);
}

std::u32string key_of_grid(const GridCipher &cipher, const Grid &grid) {
    std::u32string key;
    for (int cell = 0; cell < key_length(grid); ++cell)
        key.push_back(cipher.base_order[grid.symbol_at[cell]]);
    return key;
}

KeySymbols key_symbols_of(const Grid &grid) {
    return {grid.symbol_at.begin(), grid.symbol_at.begin() + key_length(grid)};
}

Grid grid_of_key_symbols(const KeySymbols &key, int cell_count) {
    Grid grid;
    grid.cell_count = cell_count;
    std::array<bool, max_grid_cells> placed{};
    int cell = 0;
    auto place = [&](std::uint8_t symbol) {
        placed[symbol] = true;
        grid.symbol_at[cell] = symbol;
        grid.cell_of[symbol] = static_cast<std::uint8_t>(cell);
        ++cell;
    };
    for (std::uint8_t symbol : key)
        if (!placed[symbol])
            place(symbol);
    for (int symbol = 0; symbol < cell_count; ++symbol)
        if (!placed[symbol])
            place(static_cast<std::uint8_t>(symbol));
    return grid;
}

KeySymbols key_symbols_of_lower(const GridCipher &cipher, std::u32string_view lower_key) {
    KeySymbols key;
    key.reserve(lower_key.size());
    for (char32_t c : lower_key)
        if (const int symbol = cipher.symbols.get(c); symbol != ciphers::CharTable::absent)
            key.push_back(static_cast<std::uint8_t>(symbol));
    return key;
}

} // namespace analysis

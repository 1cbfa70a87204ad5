// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decryption kernels on symbols, by the tables of the cipher's record. Pairs
// look each cipher pair's cells up in the pair rules; coordinates read each
// plain character's row and column digits from the transposed digit sequence.
#include "analysis/grid_decryption.h"

#include "ciphers/preparation.h"

#include <array>

namespace analysis {
namespace {

void decrypt_pairs(const GridCipher &grid_cipher, std::span<const std::uint8_t> cipher,
                   const Grid &grid, std::span<std::uint8_t> plain) {
    const CellPair *pairs = grid_cipher.plain_cells.data();
    const std::size_t cells = static_cast<std::size_t>(grid_cipher.shape.cell_count());
    for (std::size_t i = 0; i + 1 < plain.size(); i += 2) {
        const CellPair plain_cells =
            pairs[grid.cell_of[cipher[i]] * cells + grid.cell_of[cipher[i + 1]]];
        plain[i] = grid.symbol_at[plain_cells.first];
        plain[i + 1] = grid.symbol_at[plain_cells.second];
    }
}

// The digit sequence (row, column of the first cipher character, then of the
// second, ...) is read by lookups, on the characters a short decryption needs
// alone.
void decrypt_coordinates(const GridCipher &grid_cipher, std::span<const std::uint8_t> cipher,
                         const Grid &grid, std::span<std::uint8_t> plain) {
    const std::array<std::uint8_t, 2> *cell_digits = grid_cipher.cell_digits.data();
    const int columns = grid_cipher.shape.columns;
    const std::size_t count = cipher.size();
    auto digit = [&](std::size_t k) { return cell_digits[grid.cell_of[cipher[k / 2]]][k % 2]; };
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = grid.symbol_at[digit(i) * columns + digit(count + i)];
}

} // namespace

std::vector<std::uint8_t> grid_symbols_of(const GridCipher &cipher,
                                          std::u32string_view cipher_text) {
    const auto prepared = ciphers::prepare_for_decryption(cipher_text);
    std::vector<std::uint8_t> symbols;
    if (!prepared)
        return symbols;
    symbols.reserve(prepared->size());
    for (char32_t c : *prepared)
        if (const int symbol = cipher.symbols.get(c); symbol != ciphers::CharTable::absent)
            symbols.push_back(static_cast<std::uint8_t>(symbol));
    return symbols;
}

void decrypt_symbols(const GridCipher &grid_cipher, std::span<const std::uint8_t> cipher,
                     const Grid &grid, std::span<std::uint8_t> plain) {
    switch (grid_cipher.rule) {
    case GridRule::pairs:
        decrypt_pairs(grid_cipher, cipher, grid, plain);
        return;
    case GridRule::coordinates:
        decrypt_coordinates(grid_cipher, cipher, grid, plain);
        return;
    }
}

} // namespace analysis

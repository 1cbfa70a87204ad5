// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decryption kernels on symbols. Playfair looks each cipher pair's cells up in
// the engine's pair rules, tabulated once; Polybius reads each plain
// character's row and column digits from the transposed digit sequence.
#include "analysis/grid_decryption.h"

#include "ciphers/alphabets.h"
#include "ciphers/engine_parts.h"
#include "ciphers/preparation.h"

#include <array>

namespace analysis {
namespace {

using ciphers::playfair_grid::CellPair;
constexpr int playfair_cells = static_cast<int>(ciphers::alphabets::playfair_grid.size());

const std::array<CellPair, playfair_cells * playfair_cells> &playfair_decryption_pairs() {
    static const auto pairs = [] {
        std::array<CellPair, playfair_cells * playfair_cells> table{};
        for (int first = 0; first < playfair_cells; ++first)
            for (int second = 0; second < playfair_cells; ++second)
                table[static_cast<std::size_t>(first * playfair_cells + second)] =
                    ciphers::playfair_grid::decrypted_cells(first, second);
        return table;
    }();
    return pairs;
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

void decrypt_playfair_symbols(std::span<const std::uint8_t> cipher, const Grid &grid,
                              std::span<std::uint8_t> plain) {
    const auto &pairs = playfair_decryption_pairs();
    for (std::size_t i = 0; i + 1 < plain.size(); i += 2) {
        const CellPair cells = pairs[static_cast<std::size_t>(
            grid.cell_of[cipher[i]] * playfair_cells + grid.cell_of[cipher[i + 1]])];
        plain[i] = grid.symbol_at[cells.first];
        plain[i + 1] = grid.symbol_at[cells.second];
    }
}

void decrypt_polybius_symbols(std::span<const std::uint8_t> cipher, const Grid &grid,
                              std::span<std::uint8_t> plain) {
    constexpr int side = ciphers::alphabets::polybius_side;
    // The row and column digits of each cell, so that the digit sequence (row,
    // column of the first cipher character, then of the second, ...) is read
    // by lookups, on the characters a short decryption needs alone.
    static constexpr auto cell_digits = [] {
        std::array<std::array<std::uint8_t, 2>, side * side> digits{};
        for (int cell = 0; cell < side * side; ++cell)
            digits[static_cast<std::size_t>(cell)] = {static_cast<std::uint8_t>(cell / side),
                                                      static_cast<std::uint8_t>(cell % side)};
        return digits;
    }();
    const std::size_t count = cipher.size();
    auto digit = [&](std::size_t k) { return cell_digits[grid.cell_of[cipher[k / 2]]][k % 2]; };
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = grid.symbol_at[digit(i) * side + digit(count + i)];
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fast decryption for the code-breaking search: the cipher text's grid
// characters as symbols, decrypted with a candidate grid into symbols, with
// tables built once, so that trying a grid costs a pass over small numbers.
// The engines stay the reference: tests hold these kernels to them.
#pragma once

#include "analysis/grid_keys.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace analysis {

// The symbols of the grid characters of a cipher field text, read as the
// engine reads them (lower-cased, look-alikes as their letters); the
// characters the grid lacks are left out: a decryption puts them back in place.
std::vector<std::uint8_t> grid_symbols_of(const GridCipher &cipher,
                                          std::u32string_view cipher_text);

// The grid ciphers' SymbolDecryption (see grid_ciphers.h). Playfair's filler
// letters stay in, and its counts must be even.
void decrypt_playfair_symbols(std::span<const std::uint8_t> cipher, const Grid &grid,
                              std::span<std::uint8_t> plain);
void decrypt_polybius_symbols(std::span<const std::uint8_t> cipher, const Grid &grid,
                              std::span<std::uint8_t> plain);

} // namespace analysis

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

// Decrypts the cipher text's grid symbols with a grid into `plain`: its first
// plain.size() characters (the whole text when of the same size), by the
// cipher's rule and shape. With pairs, the filler letters stay in, and the
// counts must be even.
void decrypt_symbols(const GridCipher &grid_cipher, std::span<const std::uint8_t> cipher,
                     const Grid &grid, std::span<std::uint8_t> plain);

} // namespace analysis

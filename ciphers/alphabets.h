// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabets the ciphers are built from, each in its natural order.
#pragma once

#include <string_view>

namespace ciphers::alphabets {

inline constexpr std::u32string_view russian_lower = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
inline constexpr std::u32string_view russian_upper = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// The 32 letters without "ё", as the grid ciphers lay them out and as many
// schools count the alphabet.
inline constexpr std::u32string_view russian_lower_without_yo = U"абвгдежзийклмнопрстуфхцчшщъыьэюя";
inline constexpr std::u32string_view russian_upper_without_yo = U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
inline constexpr std::u32string_view latin_lower = U"abcdefghijklmnopqrstuvwxyz";
inline constexpr std::u32string_view latin_upper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u32string_view digits = U"0123456789";

static_assert(russian_lower.size() == 33 && russian_upper.size() == 33);
static_assert(russian_lower_without_yo.size() == 32 && russian_upper_without_yo.size() == 32);

// Atbash's eighteen mirrored symbols, in code-point order.
inline constexpr std::u32string_view atbash_symbols = U" !\"#$%+,-./:;=?@|№";
static_assert(atbash_symbols.size() == 18);

// Vigenère's sixteen symbols in code-point order, then the digits: one cycle of 26.
inline constexpr std::u32string_view vigenere_symbol_cycle = U" !\"#$%(),-.:;?@\\0123456789";
static_assert(vigenere_symbol_cycle.size() == 26);

// The Playfair grid in its base order: the 32 letters, the digits, then
// fourteen symbols in code-point order, the space first; 8 columns by 7 rows.
inline constexpr std::u32string_view playfair_grid =
    U"абвгдежзийклмнопрстуфхцчшщъыьэюя0123456789 !\"#$%&+,-.:;?";
inline constexpr int playfair_columns = 8;
static_assert(playfair_grid.size() == 56);

// The Polybius square in its base order: the 32 letters, the Latin letters that
// do not look like Russian ones, twenty symbols in code-point order, the
// digits; 9 by 9.
inline constexpr std::u32string_view polybius_square = U"абвгдежзийклмнопрстуфхцчшщъыьэюя"
                                                       U"bdfghijklmnqrstuvwz"
                                                       U" !\"%&()+,-./:;=?@[\\]"
                                                       U"0123456789";
inline constexpr int polybius_side = 9;
static_assert(polybius_square.size() == 81);

} // namespace ciphers::alphabets

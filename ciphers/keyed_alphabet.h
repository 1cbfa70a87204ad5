// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two grid ciphers (Playfair and Polybius) share: laying out the grid
// from a code word, and setting aside the characters the grid lacks so that
// they can be put back around the cipher text.
//
// The set-aside machinery works in place where it can: the kept characters keep
// the message's storage, and the re-insertion grows the cipher text within it,
// so an engine holds about one copy of the message plus the set-aside characters.
#pragma once

#include "ciphers/char_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ciphers {

// Positions are stored in 32 bits to keep memory low on long messages; the
// engines refuse a prepared message longer than this, so no position (a
// Playfair position grows by its filler letters, to at most twice the
// message's length) can overflow.
inline constexpr std::size_t max_message_length = 0x7FFF'FFFF;

// The code word's characters that the base alphabet holds come first, each
// once, in the order typed; the rest of the base alphabet follows in its own
// order. Every other key character is ignored, so the result is always a
// rearrangement of the base alphabet. `key` is the code word already
// lower-cased and without the field's final line break.
std::u32string build_keyed_alphabet(std::u32string_view key, std::u32string_view base);

// A character outside a grid's base that reads as one of its characters.
struct LookAlike {
    char32_t from, to;
};

// A keyed alphabet and the cell of each of its characters (its index). A
// look-alike reads as the character it stands for, in the key and in every
// message: it has that character's cell.
struct KeyedGrid {
    std::u32string alphabet;
    CharTable cell_of;

    KeyedGrid(std::u32string_view key, std::u32string_view base,
              std::span<const LookAlike> look_alikes = {});
};

// Characters set aside, in message order, each with its recorded position: the
// number of characters kept before it. Positions never fall.
struct SetAside {
    std::u32string characters;
    std::vector<std::uint32_t> places;
};

struct SplitMessage {
    std::u32string kept;
    SetAside aside;
};

// Keeps the characters that `cell_of` holds and sets the others aside. The
// kept characters reuse the storage of `prepared`.
SplitMessage set_aside(std::u32string prepared, const CharTable &cell_of);

// Puts every set-aside character back: one recorded at p stands directly before
// cipher character p, several at one p together in their order, and those at or
// past the end of the cipher text follow it in their order. Linear, in place.
std::u32string reinsert_set_aside(std::u32string cipher_text, const SetAside &aside);

} // namespace ciphers

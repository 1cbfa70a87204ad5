// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The letters the textbook forms of Caesar, Atbash and Vigenère work on, as
// books, lessons and puzzles write them: Russian letters (all 33, or 32 with
// «ё» read as «е») and the Latin a–z, each case a cycle of its own. Every
// other character — digits, spaces, punctuation, other scripts — is left as
// it is, and every letter keeps its case.
#pragma once

#include "ciphers/char_table.h"
#include "ciphers/shift_groups.h"

#include <array>
#include <string>
#include <string_view>

namespace ciphers {

struct LetterSet {
    std::u32string_view russian_lower;
    std::u32string_view russian_upper;
    bool yo_read_as_ye; // «ё», «Ё» become «е», «Е» before anything else

    // The four cycles: Russian lower and upper case, Latin lower and upper case.
    std::array<std::u32string_view, 4> cycles() const;
    // Each cycle as ShiftGroups, built once per set.
    const ShiftGroups &groups() const;
};

extern const LetterSet letters33; // а–я with ё, and a–z
extern const LetterSet letters32; // а–я without ё (ё read as е), and a–z

// The text with «ё» and «Ё» read as «е» and «Е» when the set asks for it.
std::u32string with_yo_read(const LetterSet &set, std::u32string_view text);

// A substitution built on the set's letters, with «ё» and «Ё» then mapped
// where «е» and «Е» go, when the set reads them so.
void map_yo_as_ye(const LetterSet &set, CharMap &map);

} // namespace ciphers

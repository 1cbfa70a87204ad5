// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Alphabets taken as cycles: a member moves a number of places forward or back
// and wraps round within its own alphabet. Caesar and Vigenère both move
// characters this way.
#pragma once

#include "ciphers/char_table.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ciphers {

class ShiftGroups {
  public:
    // Any step of a short move: a group is shorter than this, and so is every
    // Vigenère key letter's value.
    static constexpr int max_short_move = 64;

    // The groups must be disjoint and each shorter than max_short_move.
    ShiftGroups(std::initializer_list<std::u32string_view> groups);

    // The member standing `places` steps after c in c's group, counted
    // cyclically (a negative count steps back); nothing when c is in no group.
    std::optional<char32_t> moved(char32_t c, int places) const;

    // Every member moved by the same number of places, as one substitution.
    CharMap moved_all(int places) const;

    // For moves that change from character to character: the place of c on
    // the wheel, or CharTable::absent when c is in no group...
    int wheel_place(char32_t c) const { return wheel_place_.get(c); }

    // ...and the member `places` steps after the one at that place, for
    // |places| < max_short_move: one lookup, no division.
    char32_t short_move(int wheel_place, int places) const {
        return wheel_[static_cast<std::size_t>(wheel_place + places)];
    }

  private:
    std::vector<std::u32string> groups_;
    // Each group written out round and round, so that every short move from a
    // member's place lands on the right member: the group's run holds
    // max_short_move members before its first and after its last.
    std::u32string wheel_;
    CharTable wheel_place_;
    std::vector<int> group_size_at_; // the size of the group of each wheel place
};

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/shift_groups.h"

#include <cassert>

namespace ciphers {

ShiftGroups::ShiftGroups(std::initializer_list<std::u32string_view> groups) {
    for (std::u32string_view members : groups) {
        assert(!members.empty() && members.size() < max_short_move);
        const int size = static_cast<int>(members.size());
        const int first_place = static_cast<int>(wheel_.size()) + max_short_move;
        for (int k = -max_short_move; k < size + max_short_move; ++k)
            wheel_.push_back(members[static_cast<std::size_t>((k % size + size) % size)]);
        group_size_at_.resize(wheel_.size(), size);
        for (int i = 0; i < size; ++i) {
            assert(!wheel_place_.contains(members[static_cast<std::size_t>(i)]));
            wheel_place_.set(members[static_cast<std::size_t>(i)], first_place + i);
        }
        groups_.emplace_back(members);
    }
}

std::optional<char32_t> ShiftGroups::moved(char32_t c, int places) const {
    const int place = wheel_place(c);
    if (place == CharTable::absent)
        return std::nullopt;
    return short_move(place, places % group_size_at_[static_cast<std::size_t>(place)]);
}

CharMap ShiftGroups::moved_all(int places) const {
    CharMap map;
    for (const std::u32string &members : groups_)
        for (char32_t c : members)
            map.set(c, *moved(c, places));
    return map;
}

} // namespace ciphers

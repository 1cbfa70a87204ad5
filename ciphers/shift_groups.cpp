#include "ciphers/shift_groups.h"

#include <cassert>

namespace ciphers {

ShiftGroups::ShiftGroups(std::initializer_list<std::u32string_view> groups) {
    for (std::u32string_view members : groups) {
        assert(!members.empty() && members.size() < max_group_size);
        const int group = static_cast<int>(groups_.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            assert(!places_.contains(members[i]));
            places_.set(members[i], group * max_group_size + static_cast<int>(i));
        }
        groups_.emplace_back(members);
    }
}

std::optional<char32_t> ShiftGroups::moved(char32_t c, int places) const {
    const int place = places_.get(c);
    if (place == CharTable::absent)
        return std::nullopt;
    const std::u32string &members = groups_[static_cast<std::size_t>(place / max_group_size)];
    const int size = static_cast<int>(members.size());
    const int index = ((place % max_group_size + places) % size + size) % size;
    return members[static_cast<std::size_t>(index)];
}

} // namespace ciphers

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
    // The groups must be disjoint and each shorter than max_group_size.
    ShiftGroups(std::initializer_list<std::u32string_view> groups);

    // The member standing `places` steps after c in c's group, counted
    // cyclically (a negative count steps back); nothing when c is in no group.
    std::optional<char32_t> moved(char32_t c, int places) const;

  private:
    static constexpr int max_group_size = 64;
    std::vector<std::u32string> groups_;
    // Code point -> group number * max_group_size + index in the group.
    CharTable places_;
};

} // namespace ciphers

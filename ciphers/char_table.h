// A direct lookup from a code point to a small number (an index in an alphabet,
// a cell of a grid), so that ciphers look characters up in constant time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ciphers {

class CharTable {
  public:
    static constexpr int absent = -1;

    CharTable() { direct_.fill(absent); }

    // Each member maps to its index; a repeated member keeps its first index.
    static CharTable indexes_of(std::u32string_view members) {
        CharTable table;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (!table.contains(members[i]))
                table.set(members[i], static_cast<int>(i));
        return table;
    }

    void set(char32_t c, int value) {
        if (c < direct_size) {
            direct_[c] = static_cast<std::int16_t>(value);
            return;
        }
        auto it = std::find_if(others_.begin(), others_.end(),
                               [c](const auto &entry) { return entry.first == c; });
        if (it != others_.end())
            it->second = value;
        else
            others_.emplace_back(c, value);
    }

    int get(char32_t c) const {
        if (c < direct_size)
            return direct_[c];
        for (const auto &[member, value] : others_)
            if (member == c)
                return value;
        return absent;
    }

    bool contains(char32_t c) const { return get(c) != absent; }

  private:
    // Latin, digits, punctuation and Cyrillic all lie below U+0460; the few
    // members beyond (such as "№") go to a short list.
    static constexpr char32_t direct_size = 0x460;
    std::array<std::int16_t, direct_size> direct_{};
    std::vector<std::pair<char32_t, int>> others_;
};

} // namespace ciphers

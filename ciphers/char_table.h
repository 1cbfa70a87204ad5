// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A direct lookup from a code point to a small number (an index in an alphabet,
// a cell of a grid), so that ciphers look characters up in constant time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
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
        if (c < direct_size) [[likely]]
            return direct_[c];
        return get_beyond_direct(c);
    }

    bool contains(char32_t c) const { return get(c) != absent; }

  private:
    // Latin, digits, punctuation and Cyrillic all lie below U+0460: an array
    // entry for each of these, a short list for the few members beyond.
    static constexpr char32_t direct_size = 0x460;
    std::array<std::int16_t, direct_size> direct_{};
    std::vector<std::pair<char32_t, int>> others_;

    // Kept out of line so that the common lookup stays small in hot loops.
    [[gnu::noinline]] int get_beyond_direct(char32_t c) const {
        for (const auto &[member, value] : others_)
            if (member == c)
                return value;
        return absent;
    }
};

// A substitution of code points: each character set maps to its replacement,
// every other character to itself, so that a whole text is substituted with
// one lookup per character.
class CharMap {
  public:
    CharMap() {
        for (char32_t c = 0; c < direct_size; ++c)
            direct_[c] = c;
    }

    void set(char32_t from, char32_t to) {
        if (from < direct_size) {
            direct_[from] = to;
            return;
        }
        auto it = std::find_if(others_.begin(), others_.end(),
                               [from](const auto &entry) { return entry.first == from; });
        if (it != others_.end())
            it->second = to;
        else
            others_.emplace_back(from, to);
    }

    char32_t operator()(char32_t c) const {
        if (c < direct_size) [[likely]]
            return direct_[c];
        return map_beyond_direct(c);
    }

    // The text with every character replaced, written into a buffer sized once.
    std::u32string substituted(std::u32string_view text) const {
        std::u32string out(text.size(), U'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            out[i] = (*this)(text[i]);
        return out;
    }

  private:
    // Wider than a CharTable's: up to "№", which Atbash writes for every space,
    // so that a cipher text's common characters never leave the array.
    static constexpr char32_t direct_size = U'№' + 1;
    std::array<char32_t, direct_size> direct_{};
    std::vector<std::pair<char32_t, char32_t>> others_;

    [[gnu::noinline]] char32_t map_beyond_direct(char32_t c) const {
        for (const auto &[from, to] : others_)
            if (from == c)
                return to;
        return c;
    }
};

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyed alphabet, and setting characters aside and putting them back, for
// the grid ciphers.
#include "ciphers/keyed_alphabet.h"

#include <algorithm>

namespace ciphers {

std::u32string build_keyed_alphabet(std::u32string_view key, std::u32string_view base) {
    const CharTable index_in_base = CharTable::indexes_of(base);
    std::vector<bool> placed(base.size(), false);
    std::u32string keyed;
    keyed.reserve(base.size());
    for (char32_t c : key) {
        const int index = index_in_base.get(c);
        if (index != CharTable::absent && !placed[static_cast<std::size_t>(index)]) {
            placed[static_cast<std::size_t>(index)] = true;
            keyed.push_back(c);
        }
    }
    for (std::size_t i = 0; i < base.size(); ++i)
        if (!placed[i])
            keyed.push_back(base[i]);
    return keyed;
}

namespace {

char32_t read_as(char32_t c, std::span<const LookAlike> look_alikes) {
    for (const LookAlike &look_alike : look_alikes)
        if (look_alike.from == c)
            return look_alike.to;
    return c;
}

} // namespace

KeyedGrid::KeyedGrid(std::u32string_view key, std::u32string_view base,
                     std::span<const LookAlike> look_alikes) {
    std::u32string key_read(key);
    for (char32_t &c : key_read)
        c = read_as(c, look_alikes);
    alphabet = build_keyed_alphabet(key_read, base);
    cell_of = CharTable::indexes_of(alphabet);
    for (const LookAlike &look_alike : look_alikes)
        cell_of.set(look_alike.from, cell_of.get(look_alike.to));
}

SplitMessage set_aside(std::u32string prepared, const CharTable &cell_of) {
    // Counted first so that the set-aside sequences are allocated once, exactly.
    const auto set_aside_count = static_cast<std::size_t>(std::count_if(
        prepared.begin(), prepared.end(), [&](char32_t c) { return !cell_of.contains(c); }));
    if (set_aside_count == 0) // the common case of an ordinary text: no pass to split it
        return {std::move(prepared), {}};
    // One spare slot each: every character is written to both sides and only
    // its own side's count moves on, so that no branch depends on the text.
    SetAside aside;
    aside.characters.resize(set_aside_count + 1);
    aside.places.resize(set_aside_count + 1);
    char32_t *characters = aside.characters.data();
    std::uint32_t *places = aside.places.data();

    std::size_t kept = 0, set_aside = 0;
    const auto split_one = [&](char32_t c, std::size_t keep) {
        prepared[kept] = c; // never ahead of the character being read
        characters[set_aside] = c;
        places[set_aside] = static_cast<std::uint32_t>(kept);
        kept += keep;
        set_aside += 1 - keep;
    };
    // Eight characters at a time: a block the grid lacks whole, as in a run of
    // Latin text, is set aside at once, at one position.
    constexpr std::size_t block = 8;
    std::size_t i = 0;
    for (; i + block <= prepared.size(); i += block) {
        std::size_t keep[block];
        std::size_t kept_in_block = 0;
        for (std::size_t j = 0; j < block; ++j) {
            keep[j] = cell_of.get(prepared[i + j]) >= 0;
            kept_in_block += keep[j];
        }
        if (kept_in_block == 0) {
            std::copy_n(prepared.begin() + static_cast<std::ptrdiff_t>(i), block,
                        characters + set_aside);
            std::fill_n(places + set_aside, block, static_cast<std::uint32_t>(kept));
            set_aside += block;
            continue;
        }
        for (std::size_t j = 0; j < block; ++j)
            split_one(prepared[i + j], keep[j]);
    }
    for (; i < prepared.size(); ++i)
        split_one(prepared[i], cell_of.get(prepared[i]) >= 0);
    prepared.resize(kept);
    aside.characters.resize(set_aside);
    aside.places.resize(set_aside);
    return {std::move(prepared), std::move(aside)};
}

namespace {

// std::copy_backward, with short blocks (most runs of text between set-aside
// characters) copied in a plain loop rather than a call to memmove.
template <typename From, typename To> To copy_block_backward(From first, From last, To write_end) {
    if (last - first > 16)
        return std::copy_backward(first, last, write_end);
    while (last != first)
        *--write_end = *--last;
    return write_end;
}

} // namespace

std::u32string reinsert_set_aside(std::u32string cipher_text, const SetAside &aside) {
    if (aside.characters.empty())
        return cipher_text;
    // Fill from the back, a block of cipher text at a time: the write end never
    // falls behind the read end, so no cipher character is overwritten before
    // it has been moved.
    std::size_t read_end = cipher_text.size();
    cipher_text.resize(read_end + aside.characters.size());
    const auto cipher_at = [&cipher_text](std::size_t i) {
        return cipher_text.begin() + static_cast<std::ptrdiff_t>(i);
    };
    const auto character_at = [&aside](std::size_t i) {
        return aside.characters.begin() + static_cast<std::ptrdiff_t>(i);
    };
    auto write_end = cipher_text.end();
    for (std::size_t end = aside.characters.size(); end > 0;) {
        // Clamped: positions that run past the end, or that fall out of
        // order, still lose no character.
        const std::size_t p = std::min<std::size_t>(aside.places[end - 1], read_end);
        // The characters just before it that go back at the same place: one
        // block, so that a long run set aside costs one copy.
        std::size_t start = end - 1;
        while (start > 0 && aside.places[start - 1] >= p)
            --start;
        write_end = copy_block_backward(cipher_at(p), cipher_at(read_end), write_end);
        write_end = copy_block_backward(character_at(start), character_at(end), write_end);
        read_end = p;
        end = start;
    }
    return cipher_text;
}

} // namespace ciphers

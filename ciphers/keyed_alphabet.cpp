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
    aside.special.resize(set_aside_count + 1);
    aside.mestosp.resize(set_aside_count + 1);
    char32_t *special = aside.special.data();
    std::uint32_t *mestosp = aside.mestosp.data();

    std::size_t kept = 0, set_aside = 0;
    for (char32_t c : prepared) {
        const std::size_t keep = cell_of.get(c) >= 0;
        prepared[kept] = c;
        special[set_aside] = c;
        mestosp[set_aside] = static_cast<std::uint32_t>(kept);
        kept += keep;
        set_aside += 1 - keep;
    }
    prepared.resize(kept);
    aside.special.resize(set_aside);
    aside.mestosp.resize(set_aside);
    return {std::move(prepared), std::move(aside)};
}

std::u32string reinsert_set_aside(std::u32string cipher_text, const SetAside &aside) {
    if (aside.special.empty())
        return cipher_text;
    // Fill from the back, a block of cipher text at a time: the write end never
    // falls behind the read end, so no cipher character is overwritten before
    // it has been moved.
    std::size_t read_end = cipher_text.size();
    cipher_text.resize(read_end + aside.special.size());
    auto write_end = cipher_text.end();
    for (std::size_t k = aside.special.size(); k-- > 0;) {
        // Clamped: positions that run past the end, or that fall out of
        // order, still lose no character.
        const std::size_t p = std::min<std::size_t>(aside.mestosp[k], read_end);
        write_end = std::copy_backward(cipher_text.begin() + static_cast<std::ptrdiff_t>(p),
                                       cipher_text.begin() + static_cast<std::ptrdiff_t>(read_end),
                                       write_end);
        *--write_end = aside.special[k];
        read_end = p;
    }
    return cipher_text;
}

} // namespace ciphers

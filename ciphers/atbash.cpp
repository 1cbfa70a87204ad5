// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/atbash.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/char_table.h"
#include "ciphers/letter_forms.h"

#include <array>

namespace ciphers {
namespace {

// Every block is mirrored: member i and member n - 1 - i replace each other.
// A mirror is its own inverse, so encryption and decryption are the same
// substitution.
CharMap mirrored_blocks() {
    const std::array blocks{alphabets::russian_lower, alphabets::russian_upper,
                            alphabets::latin_lower,   alphabets::latin_upper,
                            alphabets::digits,        alphabets::atbash_symbols};
    CharMap mirror;
    for (std::u32string_view block : blocks)
        for (std::size_t i = 0; i < block.size(); ++i)
            mirror.set(block[i], block[block.size() - 1 - i]);
    return mirror;
}

} // namespace

const CharMap &Atbash_mirror() {
    static const CharMap mirror = mirrored_blocks();
    return mirror;
}

CharMap Atbash_mirror_on(const LetterSet &set) {
    CharMap mirror;
    for (std::u32string_view block : set.cycles())
        for (std::size_t i = 0; i < block.size(); ++i)
            mirror.set(block[i], block[block.size() - 1 - i]);
    map_yo_as_ye(set, mirror);
    return mirror;
}

std::optional<std::u32string> encrypt_Atbash(std::u32string_view message) {
    return Atbash_mirror().substituted(message);
}

std::optional<std::u32string> decrypt_Atbash(std::u32string_view message) {
    return Atbash_mirror().substituted(message);
}

} // namespace ciphers

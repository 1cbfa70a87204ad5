// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/letter_forms.h"

#include "ciphers/alphabets.h"

namespace ciphers {

const LetterSet letters33{alphabets::russian_lower, alphabets::russian_upper, false};
const LetterSet letters32{alphabets::russian_lower_without_yo, alphabets::russian_upper_without_yo,
                          true};

std::array<std::u32string_view, 4> LetterSet::cycles() const {
    return {russian_lower, russian_upper, alphabets::latin_lower, alphabets::latin_upper};
}

const ShiftGroups &LetterSet::groups() const {
    static const ShiftGroups groups33{letters33.russian_lower, letters33.russian_upper,
                                      alphabets::latin_lower, alphabets::latin_upper};
    static const ShiftGroups groups32{letters32.russian_lower, letters32.russian_upper,
                                      alphabets::latin_lower, alphabets::latin_upper};
    return yo_read_as_ye ? groups32 : groups33;
}

std::u32string with_yo_read(const LetterSet &set, std::u32string_view text) {
    std::u32string out(text);
    if (set.yo_read_as_ye)
        for (char32_t &c : out)
            c = c == U'ё' ? U'е' : c == U'Ё' ? U'Е' : c;
    return out;
}

void map_yo_as_ye(const LetterSet &set, CharMap &map) {
    if (!set.yo_read_as_ye)
        return;
    map.set(U'ё', map(U'е'));
    map.set(U'Ё', map(U'Е'));
}

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/caesar.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/letter_forms.h"
#include "ciphers/shift_groups.h"

#include <unicode/uchar.h>

namespace ciphers {
namespace {

// A common multiple of the alphabets' lengths (33, 26 and 10): reducing the
// shift by it moves every letter and digit exactly as the whole shift would.
constexpr int shift_period = 4290;
// The same for the letters of a textbook form: 33 or 32 Russian, 26 Latin.
constexpr int letters_shift_period = 33 * 32 * 13;
static_assert(letters_shift_period % 26 == 0);

const ShiftGroups &alphabets_as_cycles() {
    static const ShiftGroups groups{alphabets::russian_lower, alphabets::russian_upper,
                                    alphabets::latin_lower, alphabets::latin_upper,
                                    alphabets::digits};
    return groups;
}

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// The decimal value of a digit of any script, or -1 for any other character.
int digit_value(char32_t c) {
    const auto code_point = static_cast<UChar32>(c);
    if (u_charType(code_point) != U_DECIMAL_DIGIT_NUMBER)
        return -1;
    return u_charDigitValue(code_point);
}

// Reads the shift field: one whole decimal number of any length, with white
// space around it, an optional sign and single underscores between digits.
// Returns the shift reduced into [0, period), or nothing if the field holds
// anything else.
std::optional<int> read_shift(std::u32string_view field, int period) {
    std::size_t i = 0;
    const std::size_t end = field.size();
    while (i < end && is_white_space(field[i]))
        ++i;

    bool negative = false;
    if (i < end && (field[i] == U'+' || field[i] == U'-')) {
        negative = field[i] == U'-';
        ++i;
    }

    int remainder = 0;
    bool has_digit = false;
    for (; i < end; ++i) {
        // A single underscore may stand between two digits.
        if (field[i] == U'_' && has_digit && i + 1 < end && digit_value(field[i + 1]) >= 0)
            ++i;
        const int value = digit_value(field[i]);
        if (value < 0)
            break;
        remainder = (remainder * 10 + value) % period;
        has_digit = true;
    }
    if (!has_digit)
        return std::nullopt;

    while (i < end && is_white_space(field[i]))
        ++i;
    if (i != end)
        return std::nullopt;
    return negative ? (period - remainder) % period : remainder;
}

// The shift moves every member the same way: one substitution table, built
// for this shift, serves the whole message.
std::optional<CharMap> shift_substitution(std::u32string_view shift_field, bool backward) {
    const std::optional<int> shift = read_shift(shift_field, shift_period);
    if (!shift)
        return std::nullopt;
    return alphabets_as_cycles().moved_all(backward ? -*shift : *shift);
}

std::optional<CharMap> letters_shift_substitution(const LetterSet &set,
                                                  std::u32string_view shift_field, bool backward) {
    const std::optional<int> shift = read_shift(shift_field, letters_shift_period);
    if (!shift)
        return std::nullopt;
    CharMap map = set.groups().moved_all(backward ? -*shift : *shift);
    map_yo_as_ye(set, map);
    return map;
}

std::optional<std::u32string> substituted(const std::optional<CharMap> &substitution,
                                          std::u32string_view message) {
    if (!substitution)
        return std::nullopt;
    return substitution->substituted(message);
}

} // namespace

std::optional<std::u32string> encrypt_Caesar(std::u32string_view message,
                                             std::u32string_view shift_field) {
    return substituted(Caesar_encryption(shift_field), message);
}

std::optional<std::u32string> decrypt_Caesar(std::u32string_view message,
                                             std::u32string_view shift_field) {
    return substituted(Caesar_decryption(shift_field), message);
}

std::optional<CharMap> Caesar_encryption(std::u32string_view shift_field) {
    return shift_substitution(shift_field, false);
}

std::optional<CharMap> Caesar_decryption(std::u32string_view shift_field) {
    return shift_substitution(shift_field, true);
}

std::optional<CharMap> Caesar_encryption_on(const LetterSet &set, std::u32string_view shift_field) {
    return letters_shift_substitution(set, shift_field, false);
}

std::optional<CharMap> Caesar_decryption_on(const LetterSet &set, std::u32string_view shift_field) {
    return letters_shift_substitution(set, shift_field, true);
}

} // namespace ciphers

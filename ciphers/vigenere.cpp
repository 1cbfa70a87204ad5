#include "ciphers/vigenere.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/char_table.h"
#include "ciphers/preparation.h"
#include "ciphers/shift_groups.h"
#include "ciphers/text.h"

#include <cstdint>
#include <vector>

namespace ciphers {
namespace {

const ShiftGroups &shift_groups() {
    static const ShiftGroups groups{alphabets::russian_lower, alphabets::latin_lower,
                                    alphabets::vigenere_symbol_cycle};
    return groups;
}

// A key letter's value is its index in its own alphabet.
const CharTable &key_letter_values() {
    static const CharTable values = [] {
        CharTable table = CharTable::indexes_of(alphabets::russian_lower);
        for (std::size_t i = 0; i < alphabets::latin_lower.size(); ++i)
            table.set(alphabets::latin_lower[i], static_cast<int>(i));
        return table;
    }();
    return values;
}

// The values of the key's letters in order. Every character that is not a
// Russian or Latin lower-case letter after lower-casing is skipped, so the
// result is empty when the key holds no letter.
std::vector<std::uint8_t> key_values(std::u32string_view kod) {
    const CharTable &values = key_letter_values();
    std::vector<std::uint8_t> key;
    for (char32_t c : lower_case(without_final_line_break(kod))) {
        const int value = values.get(c);
        if (value != CharTable::absent)
            key.push_back(static_cast<std::uint8_t>(value));
    }
    return key;
}

// Moves each group member of the text by the next key letter's value,
// forward (direction 1) or back (direction -1); other characters stay and
// use no key letter.
void move_by_key(std::u32string &text, const std::vector<std::uint8_t> &key, int direction) {
    // A key letter's value is below the longest alphabet's length: a short move.
    static_assert(alphabets::russian_lower.size() < ShiftGroups::max_short_move);
    const ShiftGroups &groups = shift_groups();
    constexpr std::size_t block = 8;
    // The key's steps, written on for a block past the key's end, so that a
    // block whose characters all move reads its steps without wrapping round.
    std::vector<int> steps(key.size() + block);
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = direction * key[i % key.size()];
    std::size_t dlina = 0;
    const auto move_one = [&](char32_t &c, int place) {
        if (place == CharTable::absent)
            return;
        c = groups.short_move(place, steps[dlina]);
        dlina = dlina + 1 == key.size() ? 0 : dlina + 1;
    };
    std::size_t i = 0;
    for (; i + block <= text.size(); i += block) {
        int places[block];
        bool all_move = true;
        for (std::size_t j = 0; j < block; ++j) {
            places[j] = groups.wheel_place(text[i + j]);
            all_move &= places[j] != CharTable::absent;
        }
        if (!all_move) {
            for (std::size_t j = 0; j < block; ++j)
                move_one(text[i + j], places[j]);
            continue;
        }
        for (std::size_t j = 0; j < block; ++j)
            text[i + j] = groups.short_move(places[j], steps[dlina + j]);
        dlina = (dlina + block) % key.size();
    }
    for (; i < text.size(); ++i)
        move_one(text[i], groups.wheel_place(text[i]));
}

std::optional<std::u32string> moved_by_key(std::optional<std::u32string> itog,
                                           const std::vector<std::uint8_t> &key, int direction) {
    if (itog)
        move_by_key(*itog, key, direction);
    return itog;
}

} // namespace

// The message is prepared (or copied) only once the key is known to have letters.

std::optional<std::u32string> encrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(prepare_for_encryption(message), key, 1);
}

std::optional<std::u32string> decrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(std::u32string(message), key, -1);
}

std::optional<std::u32string> encrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(prepare_for_encryption(std::move(message)), key, 1);
}

std::optional<std::u32string> decrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(std::move(message), key, -1);
}

} // namespace ciphers

#include "ciphers/vigenere.h"

#include "ciphers/alphabets.h"
#include "ciphers/char_table.h"
#include "ciphers/preparation.h"
#include "ciphers/shift_groups.h"
#include "ciphers/text.h"

#include <cstdint>
#include <vector>

namespace ciphers {
namespace {

// The sixteen symbols in code-point order, then the digits: one cycle of 26.
constexpr std::u32string_view symbols_and_digits = U" !\"#$%(),-.:;?@\\0123456789";
static_assert(symbols_and_digits.size() == 26);

const ShiftGroups &shift_groups() {
    static const ShiftGroups groups{alphabets::russian_lower, alphabets::latin_lower,
                                    symbols_and_digits};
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
    std::size_t dlina = 0;
    for (char32_t &c : text) {
        const int place = groups.wheel_place(c);
        if (place == CharTable::absent)
            continue;
        c = groups.short_move(place, direction * key[dlina]);
        dlina = dlina + 1 == key.size() ? 0 : dlina + 1;
    }
}

} // namespace

std::optional<std::u32string> encrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    std::optional<std::u32string> itog = prepare_for_encryption(message);
    if (itog)
        move_by_key(*itog, key, 1);
    return itog;
}

std::optional<std::u32string> decrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view kod) {
    const std::vector<std::uint8_t> key = key_values(kod);
    if (key.empty())
        return std::nullopt;
    std::u32string itog(message);
    move_by_key(itog, key, -1);
    return itog;
}

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Polybius engine: the kept characters' cells (look-alikes read as their
// Russian letters' cells) are noted as small numbers, the transposed
// coordinates are read straight from them into the kept characters' storage,
// and the set-aside characters go back in place.
#include "ciphers/polybius.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/preparation.h"
#include "ciphers/text.h"

#include <array>
#include <cstdint>

namespace ciphers {
namespace {

constexpr int side = alphabets::polybius_side;

// "ё" and the Latin letters that look like Russian ones read as those letters.
constexpr LookAlike look_alikes[] = {
    {U'ё', U'е'}, {U'a', U'а'}, {U'c', U'с'}, {U'e', U'е'},
    {U'o', U'о'}, {U'p', U'р'}, {U'x', U'х'}, {U'y', U'у'},
};

// Every kept character is rewritten from the grid, so a look-alike in the
// message needs no pass of its own to be replaced.
KeyedGrid grid_for(std::u32string_view code_word) {
    return KeyedGrid(lower_case(without_final_line_break(code_word)), alphabets::polybius_square,
                     look_alikes);
}

// While it is transposed, each kept character's slot holds the digits of
// its cell, row and column, four bits each in the top byte, and below them
// first the character and then its cipher character: so no array of cells
// is needed beside the message, which on a long message would cost a page
// fault every 4 KiB, and no digit is worked out twice. Unicode ends below
// bit 24.
constexpr int digits_shift = 24;
constexpr char32_t character_bits = (char32_t{1} << digits_shift) - 1;
static_assert(side <= 0x10);

int row_in(char32_t slot) {
    return static_cast<int>(slot >> (digits_shift + 4));
}
int column_in(char32_t slot) {
    return static_cast<int>((slot >> digits_shift) & 0xF);
}

// Notes the digits of each character's cell in its slot, if the grid holds
// them all. Else leaves the text as it was and returns false: a character it
// lacks may be any value and must not lose its top bits.
bool note_digits(std::u32string &text, const CharTable &cell_of) {
    std::array<char32_t, side * side> digits_of_cell;
    for (int cell = 0; cell < side * side; ++cell)
        digits_of_cell[static_cast<std::size_t>(cell)] =
            static_cast<char32_t>(cell / side << 4 | cell % side) << digits_shift;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int cell = cell_of.get(text[i]);
        if (cell == CharTable::absent) [[unlikely]] {
            for (std::size_t j = 0; j < i; ++j)
                text[j] &= character_bits;
            return false;
        }
        text[i] |= digits_of_cell[static_cast<std::size_t>(cell)];
    }
    return true;
}

void clear_digits(std::u32string &text) {
    for (char32_t &slot : text)
        slot &= character_bits;
}

enum class Direction { encrypt, decrypt };

// Rewrites the kept characters, whose digits are noted, in place. Digits are
// counted from 0 here; the square's coordinates 1 to 9 only shift them all by one.
void transpose(std::u32string &kept, const KeyedGrid &grid, Direction direction) {
    // The grid's characters by their two digits, four bits each.
    std::array<char32_t, 0x100> by_digits{};
    for (int cell = 0; cell < side * side; ++cell)
        by_digits[static_cast<std::size_t>(cell / side << 4 | cell % side)] =
            grid.alphabet[static_cast<std::size_t>(cell)];

    const std::size_t count = kept.size();
    char32_t *const slots = kept.data();
    // The slot's digits stay for the reads still to come.
    const auto put = [&](std::size_t i, int row_digit, int column_digit) {
        slots[i] = (slots[i] & ~character_bits) |
                   by_digits[static_cast<std::size_t>(row_digit << 4 | column_digit)];
    };
    if (direction == Direction::encrypt) {
        // All row digits and then all column digits, read in pairs: the first
        // half of the pairs are rows only, the second half columns only, and
        // with an odd count the middle pair is the last row and the first column.
        const std::size_t half = count / 2;
        for (std::size_t i = 0; i < half; ++i)
            put(i, row_in(slots[2 * i]), row_in(slots[2 * i + 1]));
        if (count % 2 == 1)
            put(half, row_in(slots[count - 1]), column_in(slots[0]));
        for (std::size_t i = count - half; i < count; ++i)
            put(i, column_in(slots[2 * i - count]), column_in(slots[2 * i - count + 1]));
    } else {
        // Decryption reads each character's row digit and column digit in
        // turn, from the start and from the middle of that sequence: so the
        // characters 2k and 2k + 1 take the digits of cell k, each paired
        // with a digit of a cell from the middle on (which digit depends on
        // whether the count is odd).
        const auto row = [slots](std::size_t k) { return row_in(slots[k]); };
        const auto column = [slots](std::size_t k) { return column_in(slots[k]); };
        const std::size_t half = count / 2;
        if (count % 2 == 0) {
            for (std::size_t k = 0; k < half; ++k) {
                put(2 * k, row(k), row(half + k));
                put(2 * k + 1, column(k), column(half + k));
            }
        } else {
            for (std::size_t k = 0; k < half; ++k) {
                put(2 * k, row(k), column(half + k));
                put(2 * k + 1, column(k), row(half + k + 1));
            }
            put(count - 1, row(half), column(count - 1));
        }
    }
    clear_digits(kept);
}

std::optional<std::u32string> run(std::optional<std::u32string> prepared,
                                  std::u32string_view code_word, Direction direction) {
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(code_word);
    if (note_digits(*prepared, grid.cell_of)) { // an ordinary text: nothing to set aside
        transpose(*prepared, grid, direction);
        return prepared;
    }
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);
    note_digits(split.kept, grid.cell_of);
    transpose(split.kept, grid, direction);
    return reinsert_set_aside(std::move(split.kept), split.aside);
}

} // namespace

char32_t polybius_square::read_as(char32_t lower) {
    for (const LookAlike &pair : look_alikes)
        if (pair.from == lower)
            return pair.to;
    return lower;
}

std::optional<std::u32string> encrypt_Polibiy(std::u32string_view message,
                                              std::u32string_view code_word) {
    return run(prepare_for_encryption(message), code_word, Direction::encrypt);
}

std::optional<std::u32string> decrypt_Polibiy(std::u32string_view message,
                                              std::u32string_view code_word) {
    return run(prepare_for_decryption(message), code_word, Direction::decrypt);
}

std::optional<std::u32string> encrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view code_word) {
    return run(prepare_for_encryption(std::move(message)), code_word, Direction::encrypt);
}

std::optional<std::u32string> decrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view code_word) {
    return run(prepare_for_decryption(std::move(message)), code_word, Direction::decrypt);
}

KeyedGrid polybius_keyed_square(std::u32string_view code_word) {
    return grid_for(code_word);
}

} // namespace ciphers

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

#include <cstdint>
#include <vector>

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
KeyedGrid grid_for(std::u32string_view kod) {
    return KeyedGrid(lower_case(without_final_line_break(kod)), alphabets::polybius_square,
                     look_alikes);
}

// While it is transposed, each kept character's slot holds its cell in the
// top byte and, below it, first the character and then its cipher
// character: so no array of cells is needed beside the message, which on a
// long message would cost a page fault every 4 KiB. Unicode ends below bit
// 24, and a cell fits in a byte.
constexpr int cell_shift = 24;
constexpr char32_t character_bits = (char32_t{1} << cell_shift) - 1;
static_assert(side * side <= 0x100);

std::uint8_t cell_in(char32_t slot) {
    return static_cast<std::uint8_t>(slot >> cell_shift);
}

// Notes the cell of each character in its slot, if the grid holds them all.
// Else leaves the text as it was and returns false: a character it lacks
// may be any value and must not lose its top bits.
bool note_cells(std::u32string &text, const CharTable &cell_of) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int cell = cell_of.get(text[i]);
        if (cell == CharTable::absent) [[unlikely]] {
            for (std::size_t j = 0; j < i; ++j)
                text[j] &= character_bits;
            return false;
        }
        text[i] |= static_cast<char32_t>(cell) << cell_shift;
    }
    return true;
}

void clear_cells(std::u32string &text) {
    for (char32_t &slot : text)
        slot &= character_bits;
}

int row(std::uint8_t cell) {
    return cell / side;
}
int column(std::uint8_t cell) {
    return cell % side;
}

enum class Direction { encrypt, decrypt };

// Rewrites the kept characters, whose cells are noted, in place. Digits are
// counted from 0 here; the square's coordinates 1 to 9 only shift them all by one.
void transpose(std::u32string &kept, const KeyedGrid &grid, Direction direction) {
    const std::size_t count = kept.size();
    char32_t *const slots = kept.data();
    const auto cell = [slots](std::size_t i) { return cell_in(slots[i]); };
    // The slot's cell stays for the reads still to come.
    const auto put = [&](std::size_t i, int row_digit, int column_digit) {
        const char32_t cipher = grid.alphabet[static_cast<std::size_t>(row_digit * side + column_digit)];
        slots[i] = (slots[i] & ~character_bits) | cipher;
    };
    if (direction == Direction::encrypt) {
        // All row digits and then all column digits, read in pairs: the first
        // half of the pairs are rows only, the second half columns only, and
        // with an odd count the middle pair is the last row and the first column.
        const std::size_t half = count / 2;
        for (std::size_t i = 0; i < half; ++i)
            put(i, row(cell(2 * i)), row(cell(2 * i + 1)));
        if (count % 2 == 1)
            put(half, row(cell(count - 1)), column(cell(0)));
        for (std::size_t i = count - half; i < count; ++i)
            put(i, column(cell(2 * i - count)), column(cell(2 * i - count + 1)));
    } else {
        // Decryption reads each character's row digit and column digit in turn.
        const auto coordinate = [&](std::size_t m) {
            return m % 2 == 0 ? row(cell(m / 2)) : column(cell(m / 2));
        };
        for (std::size_t i = 0; i < count; ++i)
            put(i, coordinate(i), coordinate(count + i));
    }
    clear_cells(kept);
}

std::optional<std::u32string> run(std::optional<std::u32string> prepared, std::u32string_view kod,
                                  Direction direction) {
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    if (note_cells(*prepared, grid.cell_of)) { // an ordinary text: nothing to set aside
        transpose(*prepared, grid, direction);
        return prepared;
    }
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);
    note_cells(split.kept, grid.cell_of);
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
                                              std::u32string_view kod) {
    return run(prepare_for_encryption(message), kod, Direction::encrypt);
}

std::optional<std::u32string> decrypt_Polibiy(std::u32string_view message,
                                              std::u32string_view kod) {
    return run(prepare_for_decryption(message), kod, Direction::decrypt);
}

std::optional<std::u32string> encrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view kod) {
    return run(prepare_for_encryption(std::move(message)), kod, Direction::encrypt);
}

std::optional<std::u32string> decrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view kod) {
    return run(prepare_for_decryption(std::move(message)), kod, Direction::decrypt);
}

KeyedGrid polybius_keyed_square(std::u32string_view kod) {
    return grid_for(kod);
}

} // namespace ciphers

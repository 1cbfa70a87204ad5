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

std::vector<std::uint8_t> cells_of(const std::u32string &kept, const CharTable &cell_of) {
    std::vector<std::uint8_t> cells(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(cell_of.get(kept[i]));
    return cells;
}

int row(std::uint8_t cell) {
    return cell / side;
}
int column(std::uint8_t cell) {
    return cell % side;
}

enum class Direction { encrypt, decrypt };

// Rewrites the kept characters in place. Digits are counted from 0 here; the
// square's coordinates 1 to 9 only shift them all by one.
void transpose(std::u32string &kept, const KeyedGrid &grid, Direction direction) {
    const std::vector<std::uint8_t> cells = cells_of(kept, grid.cell_of);
    const std::size_t count = cells.size();
    // Encryption reads all row digits and then all column digits in pairs.
    auto rows_then_columns = [&](std::size_t m) {
        return m < count ? row(cells[m]) : column(cells[m - count]);
    };
    // Decryption reads each character's row digit and column digit in turn.
    auto coordinates = [&](std::size_t m) {
        return m % 2 == 0 ? row(cells[m / 2]) : column(cells[m / 2]);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const int cell = direction == Direction::encrypt
                             ? rows_then_columns(2 * i) * side + rows_then_columns(2 * i + 1)
                             : coordinates(i) * side + coordinates(count + i);
        kept[i] = grid.alphabet[static_cast<std::size_t>(cell)];
    }
}

std::optional<std::u32string> run(std::optional<std::u32string> prepared, std::u32string_view kod,
                                  Direction direction) {
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);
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

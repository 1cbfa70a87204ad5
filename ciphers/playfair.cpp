// Playfair engine: the message's kept characters are paired, split and
// enciphered in place, and the set-aside characters go back around them; the
// storage is sized once for the filler letters and the set-aside characters.
#include "ciphers/playfair.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/preparation.h"
#include "ciphers/text.h"

#include <array>
#include <cstdint>

namespace ciphers {
namespace {

constexpr int columns = alphabets::playfair_columns;
constexpr int cell_count = static_cast<int>(alphabets::playfair_grid.size());
constexpr char32_t filler = U'я';

KeyedGrid grid_for(std::u32string_view kod) {
    return KeyedGrid(lower_case(without_final_line_break(kod)), alphabets::playfair_grid);
}

enum class Direction { encrypt, decrypt };

using playfair_grid::CellPair;

// The three pair rules, tried in order: same column, same row, rectangle.
CellPair transform_cells(int cell1, int cell2, Direction direction) {
    const int row1 = cell1 / columns, column1 = cell1 % columns;
    const int row2 = cell2 / columns, column2 = cell2 % columns;
    int out1, out2;
    if (column1 == column2) {
        const int step = direction == Direction::encrypt ? columns : cell_count - columns;
        out1 = (cell1 + step) % cell_count;
        out2 = (cell2 + step) % cell_count;
    } else if (row1 == row2) {
        const int step = direction == Direction::encrypt ? 1 : columns - 1;
        out1 = row1 * columns + (column1 + step) % columns;
        out2 = row2 * columns + (column2 + step) % columns;
    } else {
        out1 = row1 * columns + column2;
        out2 = row2 * columns + column1;
    }
    return {static_cast<std::uint8_t>(out1), static_cast<std::uint8_t>(out2)};
}

// The rules depend on the cells alone, not on the key: every pair of cells is
// transformed once, and a message's pairs are then looked up.
using PairTable = std::array<CellPair, cell_count * cell_count>;

const PairTable &pair_table(Direction direction) {
    static const auto build = [](Direction d) {
        PairTable table{};
        for (int cell1 = 0; cell1 < cell_count; ++cell1)
            for (int cell2 = 0; cell2 < cell_count; ++cell2)
                table[static_cast<std::size_t>(cell1 * cell_count + cell2)] =
                    transform_cells(cell1, cell2, d);
        return table;
    };
    static const PairTable encryption = build(Direction::encrypt);
    static const PairTable decryption = build(Direction::decrypt);
    return direction == Direction::encrypt ? encryption : decryption;
}

// Writes the cipher of the pair (first, second) to out[0] and out[1].
void write_pair(char32_t first, char32_t second, const KeyedGrid &grid, const PairTable &pairs,
                char32_t *out) {
    const int cell1 = grid.cell_of.get(first);
    const int cell2 = grid.cell_of.get(second);
    const CellPair cipher = pairs[static_cast<std::size_t>(cell1 * cell_count + cell2)];
    out[0] = grid.alphabet[cipher.first];
    out[1] = grid.alphabet[cipher.second];
}

void decrypt_pairs(std::u32string &text, const KeyedGrid &grid) {
    const PairTable &pairs = pair_table(Direction::decrypt);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        write_pair(text[i], text[i + 1], grid, pairs, &text[i]);
}

bool is_equal_pair(const std::u32string &text, std::size_t pair) {
    return text[2 * pair] == text[2 * pair + 1];
}

// The pairs of two equal characters, which get filler letters between them,
// counting the last character's pair with the filler letter of an odd count.
std::size_t equal_pair_count(const std::u32string &kept) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < kept.size(); i += 2)
        count += kept[i] == kept[i + 1] ? 1 : 0;
    if (kept.size() % 2 != 0 && kept.back() == filler)
        ++count;
    return count;
}

// Growing a string in place may double its capacity; a fresh string reserved
// for the exact length does not.
void reserve_exactly(std::u32string &text, std::size_t length) {
    if (length <= text.capacity())
        return;
    std::u32string roomier;
    roomier.reserve(length);
    roomier = text;
    text = std::move(roomier);
}

// A set-aside character goes back before the cipher character of the kept
// character that followed it, so it moves past the filler letters split into
// every equal pair that ends before it. `kept` already has its even count.
void move_past_split_pairs(const std::u32string &kept, std::vector<std::uint32_t> &mestosp) {
    std::size_t pair = 0, split_pairs = 0;
    for (std::uint32_t &position : mestosp) {
        for (; 2 * pair + 1 <= position && 2 * pair + 1 < kept.size(); ++pair)
            if (is_equal_pair(kept, pair))
                ++split_pairs;
        position += static_cast<std::uint32_t>(2 * split_pairs);
    }
}

// Enciphers the pairs in place from the back, turning each pair x, x into the
// pairs x, "я" and "я", x on the way (`split_pairs` of them): the characters
// are moved and enciphered in one pass.
void encrypt_pairs(std::u32string &kept, std::size_t split_pairs, const KeyedGrid &grid) {
    const PairTable &pairs = pair_table(Direction::encrypt);
    const std::size_t pair_count = kept.size() / 2;
    kept.resize(kept.size() + 2 * split_pairs);
    std::size_t write = kept.size();
    for (std::size_t pair = pair_count; pair-- > 0;) {
        const char32_t first = kept[2 * pair], second = kept[2 * pair + 1];
        if (first == second) {
            write -= 2;
            write_pair(filler, second, grid, pairs, &kept[write]);
            write -= 2;
            write_pair(first, filler, grid, pairs, &kept[write]);
        } else {
            write -= 2;
            write_pair(first, second, grid, pairs, &kept[write]);
        }
    }
}

// One left-to-right pass that drops every "яя" found.
void delete_filler_pairs(std::u32string &text) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < text.size(); ++read) {
        if (text[read] == filler && read + 1 < text.size() && text[read + 1] == filler)
            ++read;
        else
            text[write++] = text[read];
    }
    text.resize(write);
}

std::optional<std::u32string> encrypt(std::optional<std::u32string> prepared,
                                      std::u32string_view kod) {
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);

    // Room for the filler letters and then the set-aside characters, sized
    // once; the message's storage often holds it already.
    std::u32string &text = split.kept;
    const std::size_t equal_pairs = equal_pair_count(text);
    reserve_exactly(text,
                    text.size() + text.size() % 2 + 2 * equal_pairs + split.aside.special.size());
    if (text.size() % 2 != 0)
        text.push_back(filler);
    if (equal_pairs > 0)
        move_past_split_pairs(text, split.aside.mestosp);
    encrypt_pairs(text, equal_pairs, grid);
    return reinsert_set_aside(std::move(text), split.aside);
}

std::optional<std::u32string> decrypt(std::optional<std::u32string> prepared,
                                      std::u32string_view kod) {
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);
    if (split.kept.size() % 2 != 0)
        return std::nullopt;

    decrypt_pairs(split.kept, grid);
    std::u32string text = reinsert_set_aside(std::move(split.kept), split.aside);
    delete_filler_pairs(text);
    return text;
}

} // namespace

std::optional<std::u32string> encrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod) {
    return encrypt(prepare_for_encryption(message), kod);
}

std::optional<std::u32string> decrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod) {
    return decrypt(prepare_for_decryption(message), kod);
}

std::optional<std::u32string> encrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view kod) {
    return encrypt(prepare_for_encryption(std::move(message)), kod);
}

std::optional<std::u32string> decrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view kod) {
    return decrypt(prepare_for_decryption(std::move(message)), kod);
}

CellPair playfair_grid::decrypted_cells(int first, int second) {
    return pair_table(Direction::decrypt)[static_cast<std::size_t>(first * cell_count + second)];
}

KeyedGrid playfair_keyed_grid(std::u32string_view kod) {
    return grid_for(kod);
}

} // namespace ciphers

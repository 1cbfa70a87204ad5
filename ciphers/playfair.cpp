// Playfair engine: the message's kept characters are paired, split and
// enciphered in place, and the set-aside characters go back around them; the
// storage is sized once, before anything is copied out, for the filler letters.
#include "ciphers/playfair.h"

#include "ciphers/alphabets.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/text.h"

namespace ciphers {
namespace {

constexpr int columns = 8;
constexpr int cell_count = 56;
constexpr char32_t filler = U'я';

// Fourteen symbols in code-point order, after the letters and the digits.
constexpr std::u32string_view symbols = U" !\"#$%&+,-.:;?";

const std::u32string &base_alphabet() {
    static const std::u32string base = std::u32string(alphabets::russian_lower_without_yo) +
                                       std::u32string(alphabets::digits) + std::u32string(symbols);
    return base;
}

KeyedGrid grid_for(std::u32string_view kod) {
    return KeyedGrid(lower_case(without_final_line_break(kod)), base_alphabet());
}

enum class Direction { encrypt, decrypt };

// The three pair rules, tried in order: same column, same row, rectangle.
void transform_pair(char32_t &first, char32_t &second, const KeyedGrid &grid, Direction direction) {
    const int cell1 = grid.cell_of.get(first);
    const int cell2 = grid.cell_of.get(second);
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
    first = grid.alphabet[static_cast<std::size_t>(out1)];
    second = grid.alphabet[static_cast<std::size_t>(out2)];
}

void transform_pairs(std::u32string &text, const KeyedGrid &grid, Direction direction) {
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        transform_pair(text[i], text[i + 1], grid, direction);
}

bool is_equal_pair(const std::u32string &text, std::size_t pair) {
    return text[2 * pair] == text[2 * pair + 1];
}

// The length of the cipher text before the set-aside characters go back: one
// filler letter for an odd count, two for every pair of equal characters.
std::size_t encrypted_length(const std::u32string &prepared, const CharTable &cell_of) {
    std::size_t kept = 0, equal_pairs = 0;
    char32_t pair_start = 0;
    for (char32_t c : prepared) {
        if (!cell_of.contains(c))
            continue;
        if (kept % 2 == 0)
            pair_start = c;
        else if (c == pair_start)
            ++equal_pairs;
        ++kept;
    }
    return prepared.size() + kept % 2 + 2 * equal_pairs;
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

// Turns the pair x, x into x, "я", "я", x, in place from the back.
void split_equal_pairs(std::u32string &kept) {
    const std::size_t pairs = kept.size() / 2;
    std::size_t split_pairs = 0;
    for (std::size_t pair = 0; pair < pairs; ++pair)
        split_pairs += is_equal_pair(kept, pair) ? 1 : 0;
    if (split_pairs == 0)
        return;
    kept.resize(kept.size() + 2 * split_pairs);
    std::size_t write = kept.size();
    for (std::size_t pair = pairs; pair-- > 0;) {
        const char32_t first = kept[2 * pair], second = kept[2 * pair + 1];
        kept[--write] = second;
        if (first == second) {
            kept[--write] = filler;
            kept[--write] = filler;
        }
        kept[--write] = first;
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

} // namespace

std::optional<std::u32string> encrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod) {
    auto prepared = prepare_for_encryption(message);
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    // Room for the filler letters now, before the set-aside characters are
    // copied out, so that the message's storage is never held twice with them.
    reserve_exactly(*prepared, encrypted_length(*prepared, grid.cell_of));
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);

    std::u32string &text = split.kept;
    if (text.size() % 2 != 0)
        text.push_back(filler);
    move_past_split_pairs(text, split.aside.mestosp);
    split_equal_pairs(text);
    transform_pairs(text, grid, Direction::encrypt);
    return reinsert_set_aside(std::move(text), split.aside);
}

std::optional<std::u32string> decrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod) {
    auto prepared = prepare_for_decryption(message);
    if (!prepared || prepared->size() > max_message_length)
        return std::nullopt;
    const KeyedGrid grid = grid_for(kod);
    SplitMessage split = set_aside(std::move(*prepared), grid.cell_of);
    if (split.kept.size() % 2 != 0)
        return std::nullopt;

    transform_pairs(split.kept, grid, Direction::decrypt);
    std::u32string text = reinsert_set_aside(std::move(split.kept), split.aside);
    delete_filler_pairs(text);
    return text;
}

} // namespace ciphers

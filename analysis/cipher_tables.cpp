#include "analysis/cipher_tables.h"

#include "ciphers/alphabets.h"
#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/engine_parts.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/text.h"
#include "ciphers/vigenere.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

namespace analysis {
namespace {

namespace alphabets = ciphers::alphabets;
using ciphers::CipherId;

constexpr std::array caesar_alphabets{alphabets::russian_lower, alphabets::russian_upper,
                                      alphabets::latin_lower, alphabets::latin_upper,
                                      alphabets::digits};
constexpr std::array atbash_alphabets{alphabets::russian_lower, alphabets::russian_upper,
                                      alphabets::latin_lower,   alphabets::latin_upper,
                                      alphabets::digits,        alphabets::atbash_symbols};
constexpr std::array vigenere_alphabets{alphabets::russian_lower, alphabets::latin_lower,
                                        alphabets::vigenere_symbol_cycle};

std::u32string field_text(std::u32string_view text) {
    return std::u32string(text) + U'\n';
}

TableRow row_of(std::u32string_view characters, std::u32string label = {}, bool heading = false) {
    TableRow row{std::move(label), {}, heading};
    for (char32_t c : characters)
        row.cells.push_back({c});
    return row;
}

// What the engine makes of a whole alphabet, when that is one character for each.
std::optional<std::u32string> image_of(std::u32string_view alphabet, ciphers::Operation encrypt,
                                       std::u32string_view key) {
    std::optional<std::u32string> image = encrypt(field_text(alphabet), key);
    if (!image)
        return std::nullopt;
    image->resize(std::min(image->size(), alphabet.size() + 1));
    if (image->size() == alphabet.size() + 1)
        image->pop_back(); // the field's line break
    if (image->size() != alphabet.size())
        return std::nullopt;
    return image;
}

// The first cell of a shifted row is where the alphabet's first member went:
// it shows the shift.
TableRow shifted_row(std::u32string image, std::u32string label = {}) {
    TableRow row = row_of(image, std::move(label));
    row.cells.front().from_key = true;
    return row;
}

void add_unique(std::u32string &characters, char32_t c) {
    if (characters.find(c) == std::u32string::npos)
        characters.push_back(c);
}

CipherTable caesar_table(std::u32string_view key) {
    CipherTable table;
    for (std::u32string_view alphabet : caesar_alphabets) {
        if (!table.rows.empty())
            table.rows.push_back({});
        table.rows.push_back(row_of(alphabet, {}, true));
        const auto image = image_of(alphabet, ciphers::encrypt_Caesar, key);
        table.key_read = image.has_value();
        if (image)
            table.rows.push_back(shifted_row(*image));
    }
    return table;
}

CipherTable atbash_table() {
    CipherTable table;
    for (std::u32string_view alphabet : atbash_alphabets) {
        if (!table.rows.empty())
            table.rows.push_back({});
        table.rows.push_back(row_of(alphabet, {}, true));
        table.rows.push_back(row_of(*ciphers::encrypt_Atbash(alphabet)));
    }
    return table;
}

CipherTable vigenere_table(std::u32string_view key) {
    CipherTable table;
    std::u32string letters;
    for (char32_t c : ciphers::without_final_line_break(key)) {
        // A character is a key letter when it alone makes a key.
        if (ciphers::encrypt_Vigenere(U"а\n", field_text({&c, 1})))
            letters.push_back(c);
        else
            add_unique(table.key_set_aside, c);
    }
    table.key_read = !letters.empty();
    for (std::u32string_view alphabet : vigenere_alphabets) {
        if (!table.rows.empty())
            table.rows.push_back({});
        table.rows.push_back(row_of(alphabet, {}, true));
        for (char32_t letter : letters) {
            const std::u32string one_letter(1, letter);
            if (auto image = image_of(alphabet, ciphers::encrypt_Vigenere, field_text(one_letter)))
                table.rows.push_back(shifted_row(std::move(*image), one_letter));
        }
    }
    return table;
}

// The grid in rows of `columns`, the key's characters marked; with numbered
// rows and columns when `numbered`.
CipherTable grid_table(const ciphers::KeyedGrid &grid, std::u32string_view key, int columns,
                       bool numbered) {
    CipherTable table;
    std::u32string from_key;
    for (char32_t c : ciphers::lower_case(ciphers::without_final_line_break(key))) {
        const int cell = grid.cell_of.get(c);
        if (cell == ciphers::CharTable::absent)
            add_unique(table.key_set_aside, c);
        else
            add_unique(from_key, grid.alphabet[static_cast<std::size_t>(cell)]);
    }
    if (numbered) {
        TableRow numbers{{}, {}, true};
        for (int column = 1; column <= columns; ++column)
            numbers.cells.push_back({static_cast<char32_t>(U'0' + column)});
        table.rows.push_back(std::move(numbers));
    }
    const std::u32string_view cells = grid.alphabet;
    for (std::size_t start = 0, row = 1; start < cells.size(); start += columns, ++row) {
        TableRow line = row_of(cells.substr(start, static_cast<std::size_t>(columns)));
        if (numbered)
            line.label = std::u32string(1, static_cast<char32_t>(U'0' + row));
        for (TableCell &cell : line.cells)
            cell.from_key = from_key.find(cell.character) != std::u32string::npos;
        table.rows.push_back(std::move(line));
    }
    return table;
}

template <std::size_t n>
bool in_any(const std::array<std::u32string_view, n> &alphabets, char32_t c) {
    return std::any_of(alphabets.begin(), alphabets.end(), [c](std::u32string_view alphabet) {
        return alphabet.find(c) != std::u32string_view::npos;
    });
}

// Whether the cipher changes or moves the character (rather than leaving it
// where it is or setting it aside).
bool handled(CipherId cipher, char32_t c) {
    const std::u32string lower = ciphers::lower_case({&c, 1});
    const auto all_lower = [&lower](auto &&in_alphabet) {
        return !lower.empty() && std::all_of(lower.begin(), lower.end(), in_alphabet);
    };
    switch (cipher) {
    case CipherId::caesar:
        return in_any(caesar_alphabets, c);
    case CipherId::atbash:
        return in_any(atbash_alphabets, c);
    case CipherId::vigenere:
        return all_lower([](char32_t l) { return in_any(vigenere_alphabets, l); });
    case CipherId::playfair: {
        static const ciphers::KeyedGrid grid = ciphers::playfair_keyed_grid(U"\n");
        return all_lower([](char32_t l) { return grid.cell_of.contains(l); });
    }
    case CipherId::polybius: {
        static const ciphers::KeyedGrid grid = ciphers::polybius_keyed_square(U"\n");
        return all_lower([](char32_t l) { return grid.cell_of.contains(l); });
    }
    }
    return false;
}

} // namespace

CipherTable cipher_table(CipherId cipher, std::u32string_view key) {
    switch (cipher) {
    case CipherId::caesar:
        return caesar_table(key);
    case CipherId::atbash:
        return atbash_table();
    case CipherId::vigenere:
        return vigenere_table(key);
    case CipherId::playfair:
        return grid_table(ciphers::playfair_keyed_grid(key), key, alphabets::playfair_columns,
                          false);
    case CipherId::polybius:
        return grid_table(ciphers::polybius_keyed_square(key), key, alphabets::polybius_side, true);
    }
    return {};
}

std::u32string characters_set_aside(CipherId cipher, std::u32string_view message) {
    std::unordered_set<char32_t> seen;
    std::u32string set_aside;
    for (char32_t c : message) {
        if (c == U'\n' || !seen.insert(c).second)
            continue;
        if (!handled(cipher, c))
            set_aside.push_back(c);
    }
    return set_aside;
}

} // namespace analysis

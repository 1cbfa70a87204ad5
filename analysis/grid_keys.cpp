// Grid layouts from code words and back, through the engines' own keyed
// alphabet and base alphabets.
#include "analysis/grid_keys.h"

#include "ciphers/alphabets.h"
#include "ciphers/engine_parts.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/text.h"

#include <algorithm>
#include <array>

namespace analysis {

namespace alphabets = ciphers::alphabets;

GridShape grid_shape(GridCipher cipher) {
    if (cipher == GridCipher::playfair)
        return {static_cast<int>(alphabets::playfair_grid.size()) / alphabets::playfair_columns,
                alphabets::playfair_columns};
    return {alphabets::polybius_side, alphabets::polybius_side};
}

std::u32string_view base_alphabet(GridCipher cipher) {
    return cipher == GridCipher::playfair ? alphabets::playfair_grid : alphabets::polybius_square;
}

const ciphers::CharTable &symbol_table(GridCipher cipher) {
    static const ciphers::CharTable playfair =
        ciphers::CharTable::indexes_of(base_alphabet(GridCipher::playfair));
    static const ciphers::CharTable polybius = [] {
        ciphers::CharTable table = ciphers::CharTable::indexes_of(alphabets::polybius_square);
        // The look-alikes: every Latin letter and «ё» that reads as a Russian letter.
        std::u32string candidates(alphabets::latin_lower);
        candidates += U'ё';
        for (char32_t c : candidates)
            if (const char32_t read = ciphers::polybius_square::read_as(c); read != c)
                table.set(c, table.get(read));
        return table;
    }();
    return cipher == GridCipher::playfair ? playfair : polybius;
}

Grid grid_of_key(GridCipher cipher, std::u32string_view key) {
    std::u32string lower = ciphers::lower_case(key);
    if (cipher == GridCipher::polybius)
        for (char32_t &c : lower)
            c = ciphers::polybius_square::read_as(c);
    const std::u32string_view base = base_alphabet(cipher);
    const std::u32string alphabet = ciphers::build_keyed_alphabet(lower, base);
    const ciphers::CharTable &symbols = symbol_table(cipher);
    Grid grid;
    grid.cell_count = static_cast<int>(base.size());
    for (int cell = 0; cell < grid.cell_count; ++cell) {
        const auto symbol = static_cast<std::uint8_t>(symbols.get(alphabet[cell]));
        grid.symbol_at[cell] = symbol;
        grid.cell_of[symbol] = static_cast<std::uint8_t>(cell);
    }
    return grid;
}

int key_length(const Grid &grid) {
    int length = grid.cell_count - 1;
    while (length > 0 && grid.symbol_at[length - 1] < grid.symbol_at[length])
        --length;
    return std::max(length, 0);
}

std::u32string key_of_grid(GridCipher cipher, const Grid &grid) {
    const std::u32string_view base = base_alphabet(cipher);
    std::u32string key;
    for (int cell = 0; cell < key_length(grid); ++cell)
        key.push_back(base[grid.symbol_at[cell]]);
    return key;
}

KeySymbols key_symbols_of(const Grid &grid) {
    return {grid.symbol_at.begin(), grid.symbol_at.begin() + key_length(grid)};
}

Grid grid_of_key_symbols(const KeySymbols &key, int cell_count) {
    Grid grid;
    grid.cell_count = cell_count;
    std::array<bool, max_grid_cells> placed{};
    int cell = 0;
    auto place = [&](std::uint8_t symbol) {
        placed[symbol] = true;
        grid.symbol_at[cell] = symbol;
        grid.cell_of[symbol] = static_cast<std::uint8_t>(cell);
        ++cell;
    };
    for (std::uint8_t symbol : key)
        if (!placed[symbol])
            place(symbol);
    for (int symbol = 0; symbol < cell_count; ++symbol)
        if (!placed[symbol])
            place(static_cast<std::uint8_t>(symbol));
    return grid;
}

KeySymbols key_symbols_of_lower(GridCipher cipher, std::u32string_view lower_key) {
    const ciphers::CharTable &symbols = symbol_table(cipher);
    KeySymbols key;
    key.reserve(lower_key.size());
    for (char32_t c : lower_key)
        if (const int symbol = symbols.get(c); symbol != ciphers::CharTable::absent)
            key.push_back(static_cast<std::uint8_t>(symbol));
    return key;
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The steps of each cipher. Caesar and Atbash take the engine's substitution
// character by character; Vigenère reads each key letter's row off the table,
// which the engine itself wrote letter by letter; the grid ciphers lay out the
// engine's grid and apply its pair rules or its coordinates. The characters a
// cipher does not handle ride along with the next step, where the engine puts
// them back.
#include "tables/cipher_steps.h"

#include "ciphers/alphabets.h"
#include "ciphers/engine_parts.h"
#include "ciphers/keyed_alphabet.h"
#include "ciphers/preparation.h"
#include "ciphers/text.h"

#include <optional>

namespace tables {
namespace {

using ciphers::CipherId;

constexpr char32_t filler = U'я';

int modulo(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

std::optional<std::size_t> index_in(const TableRow &row, char32_t c) {
    for (std::size_t i = 0; i < row.cells.size(); ++i)
        if (row.cells[i].character == c)
            return i;
    return std::nullopt;
}

// The heading row (an alphabet) that holds c.
std::optional<std::size_t> heading_of(const CipherTable &table, char32_t c) {
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        if (table.rows[r].heading && index_in(table.rows[r], c))
            return r;
    return std::nullopt;
}

// Characters that pass, waiting for the step whose output they precede.
struct Pending {
    std::u32string characters;

    void add_to(CipherStep &step) {
        step.output.insert(0, characters);
        characters.clear();
    }
};

// What nothing took up at the end goes after the last step, or makes one.
void finish(StepWalk &walk, Pending &pending) {
    if (pending.characters.empty())
        return;
    if (walk.steps.empty())
        walk.steps.push_back({.taken = pending.characters, .output = pending.characters});
    else
        walk.steps.back().output += pending.characters;
    pending.characters.clear();
}

// Caesar and Atbash: each alphabet's row of images stands under it.
void substitution_steps(StepWalk &walk, CipherId cipher, Direction direction,
                        std::u32string_view message, std::u32string_view key) {
    const bool caesar = cipher == CipherId::caesar;
    const std::optional<ciphers::CharMap> map = !caesar ? ciphers::Atbash_mirror()
                                                : direction == Direction::encrypt
                                                    ? ciphers::Caesar_encryption(key)
                                                    : ciphers::Caesar_decryption(key);
    if (!map)
        return;
    // Decrypting, Caesar reads the character in its alphabet's shifted row.
    const bool reads_images = caesar && direction == Direction::decrypt;
    Pending pending;
    for (char32_t c : message) {
        const char32_t out = (*map)(c);
        const char32_t plain = reads_images ? out : c, image = reads_images ? c : out;
        const std::optional<std::size_t> heading = heading_of(walk.table, plain);
        if (!heading) {
            pending.characters.push_back(c);
            continue;
        }
        const TableRow &alphabet = walk.table.rows[*heading];
        const std::size_t place = *index_in(alphabet, plain);
        const Spot above{*heading, place}, below{*heading + 1, place};
        CipherStep step{.rule = caesar ? StepRule::shift : StepRule::mirror,
                        .taken = {c},
                        .output = {out},
                        .from = {reads_images ? below : above},
                        .to = {reads_images ? above : below}};
        if (caesar)
            step.amount =
                modulo(static_cast<int>(*index_in(alphabet, image)) - static_cast<int>(place),
                       static_cast<int>(alphabet.cells.size()));
        pending.add_to(step);
        walk.steps.push_back(std::move(step));
    }
    finish(walk, pending);
}

// Vigenère: under each alphabet one row per key letter, in the key's order;
// each character of an alphabet takes the next key letter.
void vigenere_steps(StepWalk &walk, Direction direction, std::u32string_view text) {
    Pending pending;
    std::size_t key_place = 0;
    for (char32_t c : text) {
        const std::optional<std::size_t> heading = heading_of(walk.table, c);
        if (!heading) {
            pending.characters.push_back(c);
            continue;
        }
        std::size_t key_letters = 0;
        while (*heading + 1 + key_letters < walk.table.rows.size() &&
               !walk.table.rows[*heading + 1 + key_letters].label.empty())
            ++key_letters;
        const std::size_t key_row = *heading + 1 + key_place % key_letters;
        const TableRow &alphabet = walk.table.rows[*heading];
        const TableRow &row = walk.table.rows[key_row];
        const bool encrypting = direction == Direction::encrypt;
        const std::size_t place = *index_in(encrypting ? alphabet : row, c);
        const int shift = static_cast<int>(*index_in(alphabet, row.cells.front().character));
        CipherStep step{.rule = StepRule::key_letter_shift,
                        .taken = {c},
                        .output = {(encrypting ? row : alphabet).cells[place].character},
                        .from = {{encrypting ? *heading : key_row, place}},
                        .to = {{encrypting ? key_row : *heading, place}},
                        .amount = shift,
                        .key_letter = row.label.front()};
        pending.add_to(step);
        walk.steps.push_back(std::move(step));
        ++key_place;
    }
    finish(walk, pending);
}

// A grid's cells in the table: the rows after the numbers, if any.
Spot grid_spot(const CipherTable &table, int cell) {
    const std::size_t first = table.rows.front().heading ? 1 : 0;
    const std::size_t columns = table.rows[first].cells.size();
    const auto at = static_cast<std::size_t>(cell);
    return {first + at / columns, at % columns};
}

// The grid characters of a prepared message, each with the characters set
// aside before it (those after the last come at the end).
struct GridMessage {
    std::u32string characters; // as the message has them (a look-alike reads as its letter's cell)
    std::vector<int> cells;
    std::vector<std::u32string> before;
    std::vector<bool> inserted; // Playfair's fillers
    std::u32string after;
};

GridMessage split_grid_message(std::u32string_view prepared, const ciphers::KeyedGrid &grid) {
    GridMessage split;
    for (char32_t c : prepared) {
        const int cell = grid.cell_of.get(c);
        if (cell == ciphers::CharTable::absent) {
            split.after.push_back(c);
            continue;
        }
        split.characters.push_back(c);
        split.cells.push_back(cell);
        split.before.push_back(std::move(split.after));
        split.inserted.push_back(false);
        split.after.clear();
    }
    return split;
}

// Playfair's pairs for encryption: a pair of one character twice becomes
// the pairs x, «я» and «я», x, and an odd count ends with x, «я». What was set
// aside between the two x stands before the second, and what came after the
// last character before its filler: there the engine puts it back.
GridMessage with_fillers(const GridMessage &split, int filler_cell) {
    GridMessage paired;
    const auto add = [&paired](char32_t c, int cell, std::u32string before, bool inserted) {
        paired.characters.push_back(c);
        paired.cells.push_back(cell);
        paired.before.push_back(std::move(before));
        paired.inserted.push_back(inserted);
    };
    for (std::size_t i = 0; i < split.cells.size(); ++i) {
        if (paired.cells.size() % 2 == 1 && paired.cells.back() == split.cells[i]) {
            add(filler, filler_cell, {}, true);
            add(filler, filler_cell, {}, true);
        }
        add(split.characters[i], split.cells[i], split.before[i], false);
    }
    paired.after = split.after;
    if (paired.cells.size() % 2 == 1) {
        if (paired.cells.back() == filler_cell) {
            add(filler, filler_cell, {}, true);
            add(filler, filler_cell, {}, true);
        }
        add(filler, filler_cell, std::move(paired.after), true);
        paired.after.clear();
    }
    return paired;
}

// The engine's rules in its order: a column first, then a row.
StepRule pair_rule(int first, int second) {
    constexpr int columns = ciphers::alphabets::playfair_columns;
    if (first % columns == second % columns)
        return StepRule::same_column;
    if (first / columns == second / columns)
        return StepRule::same_row;
    return StepRule::rectangle;
}

// Decryption deletes every «яя» of the text put together, in one pass from
// the left; each step loses the letters of it that it wrote.
void drop_filler_pairs(std::vector<CipherStep> &steps) {
    std::u32string text;
    std::vector<std::size_t> owner;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        text += steps[i].output;
        owner.insert(owner.end(), steps[i].output.size(), i);
        steps[i].output.clear();
    }
    for (std::size_t r = 0; r < text.size(); ++r) {
        if (text[r] == filler && r + 1 < text.size() && text[r + 1] == filler) {
            steps[owner[r]].fillers_dropped += 1;
            steps[owner[r + 1]].fillers_dropped += 1;
            ++r;
        } else {
            steps[owner[r]].output.push_back(text[r]);
        }
    }
}

void playfair_steps(StepWalk &walk, Direction direction, std::u32string_view prepared,
                    const ciphers::KeyedGrid &grid) {
    const bool encrypting = direction == Direction::encrypt;
    const GridMessage split =
        encrypting ? with_fillers(split_grid_message(prepared, grid), grid.cell_of.get(filler))
                   : split_grid_message(prepared, grid);
    const std::u32string &letters = grid.alphabet;
    for (std::size_t k = 0; k + 1 < split.cells.size(); k += 2) {
        const int first = split.cells[k], second = split.cells[k + 1];
        const auto out = encrypting ? ciphers::playfair_grid::encrypted_cells(first, second)
                                    : ciphers::playfair_grid::decrypted_cells(first, second);
        walk.steps.push_back(
            {.rule = pair_rule(first, second),
             .taken = {split.characters[k], split.characters[k + 1]},
             .output =
                 split.before[k] + letters[out.first] + split.before[k + 1] + letters[out.second],
             .from = {grid_spot(walk.table, first), grid_spot(walk.table, second)},
             .to = {grid_spot(walk.table, out.first), grid_spot(walk.table, out.second)},
             .filler = split.inserted[k] || split.inserted[k + 1]});
    }
    Pending rest{split.after};
    finish(walk, rest);
    if (!encrypting)
        drop_filler_pairs(walk.steps);
}

// Polybius: first every character's row and column digits are written down
// (encrypting: rows on the first line, columns on the second, a column per
// character; decrypting: both digits of each character one after the other),
// then the digits are read the other way, two for each character of the result.
void polybius_steps(StepWalk &walk, Direction direction, std::u32string_view prepared,
                    const ciphers::KeyedGrid &grid) {
    constexpr int side = ciphers::alphabets::polybius_side;
    const GridMessage split = split_grid_message(prepared, grid);
    const std::size_t n = split.cells.size();
    const bool encrypting = direction == Direction::encrypt;
    const auto column_places = [n](std::size_t k) { return std::vector<std::size_t>{k, n + k}; };
    const auto pair_places = [](std::size_t k) {
        return std::vector<std::size_t>{2 * k, 2 * k + 1};
    };
    walk.coordinates.assign(2 * n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const int cell = split.cells[k];
        CipherStep step{.rule = StepRule::coordinates,
                        .taken = {split.characters[k]},
                        .from = {grid_spot(walk.table, cell)},
                        .digit_places = encrypting ? column_places(k) : pair_places(k),
                        .row_digit = cell / side + 1,
                        .column_digit = cell % side + 1};
        walk.coordinates[step.digit_places[0]] = step.row_digit;
        walk.coordinates[step.digit_places[1]] = step.column_digit;
        walk.steps.push_back(std::move(step));
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<std::size_t> places = encrypting ? pair_places(k) : column_places(k);
        const int row = walk.coordinates[places[0]], column = walk.coordinates[places[1]];
        const int cell = (row - 1) * side + column - 1;
        walk.steps.push_back(
            {.rule = StepRule::cell_of_digits,
             .output = split.before[k] + grid.alphabet[static_cast<std::size_t>(cell)],
             .to = {grid_spot(walk.table, cell)},
             .digit_places = std::move(places),
             .row_digit = row,
             .column_digit = column});
    }
    Pending rest{split.after};
    finish(walk, rest);
}

StepWalk::Refusal refusal_of(const StepWalk &walk, CipherId cipher, Direction direction,
                             std::u32string_view message) {
    if (!walk.table.key_read)
        return StepWalk::Refusal::no_key;
    if (cipher == CipherId::playfair && direction == Direction::decrypt &&
        ciphers::prepare_for_decryption(message))
        return StepWalk::Refusal::odd_count;
    return StepWalk::Refusal::empty;
}

} // namespace

StepWalk cipher_steps(CipherId cipher, Direction direction, std::u32string_view message,
                      std::u32string_view key) {
    StepWalk walk{.table = cipher_table(cipher, key)};
    const bool encrypting = direction == Direction::encrypt;
    const ciphers::Cipher &row = ciphers::cipher(cipher);
    if (!(encrypting ? row.encrypt : row.decrypt)(message, key)) {
        walk.refusal = refusal_of(walk, cipher, direction, message);
        return walk;
    }
    walk.done = true;
    const auto prepared = [&] {
        return *(encrypting ? ciphers::prepare_for_encryption(message)
                            : ciphers::prepare_for_decryption(message));
    };
    switch (cipher) {
    case CipherId::caesar:
    case CipherId::atbash:
        substitution_steps(walk, cipher, direction, message, key);
        break;
    case CipherId::vigenere:
        vigenere_steps(walk, direction, encrypting ? prepared() : std::u32string(message));
        break;
    case CipherId::playfair:
        playfair_steps(walk, direction, prepared(), ciphers::playfair_keyed_grid(key));
        break;
    case CipherId::polybius:
        polybius_steps(walk, direction, prepared(), ciphers::polybius_keyed_square(key));
        break;
    }
    return walk;
}

} // namespace tables

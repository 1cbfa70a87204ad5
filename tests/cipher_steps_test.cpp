// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The steps a message takes through each cipher: their pieces joined are the
// engine's result, and each step lights the table cells it reads and writes.
#include "tables/cipher_steps.h"

#include "ciphers/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ciphers::CipherId;
using tables::Direction;
using tables::StepRule;

std::u32string joined(const tables::StepWalk &walk) {
    std::u32string text;
    for (const tables::CipherStep &step : walk.steps)
        text += step.output;
    return text;
}

struct Fields {
    std::u32string message, key;
};

// Messages that try each cipher's corners: capitals, characters set aside
// or passed, a pair of one letter twice, an odd count, a final «я», «ё» and
// Latin look-alikes, line breaks, trailing spaces.
const std::vector<Fields> &fields_of_every_kind() {
    static const std::vector<Fields> fields = {
        {U"Привет, мир!\n", U"3\n"},
        {U"Съешь же ещё этих мягких французских булок, да выпей чаю.\n", U"-40\n"},
        {U"Hello, World 2026!\nЁжик в тумане «ёлки»\n", U"ключ\n"},
        {U"аллея, ссора, шоссе — и ещё раз: ааа\n", U"Шифр 1\n"},
        {U"нечётное число букв\n", U"пароль\n"},
        {U"конец на я\n", U"зеркало\n"},
        {U"😀 эмодзи\tи табуляция №5 ёлка axe cop\n", U"Abc\n"},
        {U"   \n", U"key\n"},
        {U"только«»\n", U"слово\n"},
        {U"строка\nвторая строка  \n", U"Кот\n"},
    };
    return fields;
}

class StepsJoined : public testing::TestWithParam<std::tuple<CipherId, Direction>> {};

// Decrypting starts from the engine's own cipher text, so that Playfair's
// pairs and fillers are those a real cipher text has.
TEST_P(StepsJoined, AreTheEnginesResult) {
    const auto [cipher, direction] = GetParam();
    const ciphers::Cipher &row = ciphers::cipher(cipher);
    for (const Fields &fields : fields_of_every_kind()) {
        std::u32string message = fields.message;
        if (direction == Direction::decrypt) {
            if (auto encrypted = row.encrypt(fields.message, fields.key))
                message = *encrypted + U'\n';
        }
        const auto expected =
            (direction == Direction::encrypt ? row.encrypt : row.decrypt)(message, fields.key);
        const tables::StepWalk walk = tables::cipher_steps(cipher, direction, message, fields.key);
        ASSERT_EQ(walk.done, expected.has_value());
        if (expected)
            EXPECT_EQ(joined(walk), *expected)
                << "message " << std::string(message.begin(), message.end()).size();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCipher, StepsJoined,
                         testing::Combine(testing::Values(CipherId::caesar, CipherId::atbash,
                                                          CipherId::vigenere, CipherId::playfair,
                                                          CipherId::polybius),
                                          testing::Values(Direction::encrypt, Direction::decrypt)));

std::u32string characters_at(const tables::StepWalk &walk, const std::vector<tables::Spot> &spots) {
    std::u32string characters;
    for (const tables::Spot &spot : spots)
        characters.push_back(walk.table.rows.at(spot.row).cells.at(spot.cell).character);
    return characters;
}

struct LitCase {
    const char *name;
    CipherId cipher;
    Direction direction;
    std::u32string message, key;
    std::size_t step;
    StepRule rule;
    std::vector<tables::Spot> from, to;
    std::u32string output;
};

// Places worked out by hand from the tables in cipher_tables_test.cpp.
TEST(Steps, LightTheCellsTheyReadAndWrite) {
    const std::vector<LitCase> cases = {
        // Caesar: row 0 the Russian lower case, row 1 its shifted row.
        {"caesar",
         CipherId::caesar,
         Direction::encrypt,
         U"бя\n",
         U"2\n",
         1,
         StepRule::shift,
         {{0, 32}},
         {{1, 32}},
         U"б\n"},
        // Decrypting reads the shifted row of the capitals (rows 3 and 4).
        {"caesar back",
         CipherId::caesar,
         Direction::decrypt,
         U"Г\n",
         U"2\n",
         0,
         StepRule::shift,
         {{4, 1}},
         {{3, 1}},
         U"Б\n"},
        {"atbash digit",
         CipherId::atbash,
         Direction::encrypt,
         U"x 3\n",
         U"",
         2,
         StepRule::mirror,
         {{12, 3}},
         {{13, 3}},
         U"6\n"},
        // Vigenère «аб»: the Russian alphabet, then a row for «а», one for «б».
        {"vigenere second key letter",
         CipherId::vigenere,
         Direction::encrypt,
         U"вв\n",
         U"аб\n",
         1,
         StepRule::key_letter_shift,
         {{0, 2}},
         {{2, 2}},
         U"г"},
        {"vigenere back",
         CipherId::vigenere,
         Direction::decrypt,
         U"вг\n",
         U"аб\n",
         1,
         StepRule::key_letter_shift,
         {{2, 2}},
         {{0, 2}},
         U"в\n"},
        // Playfair without a key: rows of eight, «а» at 0, «б» at 1, «и» at 8.
        {"playfair row",
         CipherId::playfair,
         Direction::encrypt,
         U"аб\n",
         U"",
         0,
         StepRule::same_row,
         {{0, 0}, {0, 1}},
         {{0, 1}, {0, 2}},
         U"бв"},
        {"playfair column",
         CipherId::playfair,
         Direction::encrypt,
         U"аи\n",
         U"",
         0,
         StepRule::same_column,
         {{0, 0}, {1, 0}},
         {{1, 0}, {2, 0}},
         U"ир"},
        {"playfair rectangle",
         CipherId::playfair,
         Direction::encrypt,
         U"ак\n",
         U"",
         0,
         StepRule::rectangle,
         {{0, 0}, {1, 2}},
         {{0, 2}, {1, 0}},
         U"ви"},
        // A pair of one letter: «л», «я» first; «я» is at row 3, column 7.
        {"playfair filler",
         CipherId::playfair,
         Direction::encrypt,
         U"лл\n",
         U"",
         0,
         StepRule::rectangle,
         {{1, 3}, {3, 7}},
         {{1, 7}, {3, 3}},
         U"пы"},
        // Polybius: row 0 the numbers, «в» at row 1, column 3.
        {"polybius digits",
         CipherId::polybius,
         Direction::encrypt,
         U"ав\n",
         U"",
         1,
         StepRule::coordinates,
         {{1, 2}},
         {},
         U""},
        // Digits 1 1 (rows of «а» and «в»), then 1 3: «а», then «в».
        {"polybius reading",
         CipherId::polybius,
         Direction::encrypt,
         U"ав\n",
         U"",
         3,
         StepRule::cell_of_digits,
         {},
         {{1, 2}},
         U"в"},
    };
    for (const LitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const tables::StepWalk walk = tables::cipher_steps(c.cipher, c.direction, c.message, c.key);
        ASSERT_LT(c.step, walk.steps.size());
        const tables::CipherStep &step = walk.steps[c.step];
        EXPECT_EQ(step.rule, c.rule);
        EXPECT_EQ(step.from, c.from);
        EXPECT_EQ(step.to, c.to);
        EXPECT_EQ(step.output, c.output);
    }
}

// The cells lit as written hold what the step wrote (the pieces are the
// engine's, the cells the table's).
TEST(Steps, WrittenCellsHoldTheOutput) {
    for (CipherId cipher : {CipherId::caesar, CipherId::vigenere, CipherId::playfair}) {
        const tables::StepWalk walk = tables::cipher_steps(cipher, Direction::encrypt,
                                                           U"тайна за семью печатями\n", U"ключ\n");
        for (const tables::CipherStep &step : walk.steps) {
            std::u32string written = step.output;
            std::erase(written, U' ');
            std::erase(written, U'\n');
            std::u32string lit = characters_at(walk, step.to);
            std::erase(lit, U' ');
            EXPECT_EQ(lit, written);
        }
    }
}

TEST(Steps, PolybiusReadsItsCoordinatesCrosswise) {
    // «аб»: rows 1 1, columns 1 2; read in pairs: 1 1 → «а», 1 2 → «б».
    const tables::StepWalk encrypting =
        tables::cipher_steps(CipherId::polybius, Direction::encrypt, U"аб\n", U"");
    EXPECT_EQ(encrypting.coordinates, (std::vector<int>{1, 1, 1, 2}));
    ASSERT_EQ(encrypting.steps.size(), 4u);
    EXPECT_EQ(encrypting.steps[0].digit_places, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(encrypting.steps[3].digit_places, (std::vector<std::size_t>{2, 3}));
    // Decrypting writes each character's two digits in turn and reads columns.
    const tables::StepWalk decrypting =
        tables::cipher_steps(CipherId::polybius, Direction::decrypt, U"вк\n", U"");
    EXPECT_EQ(decrypting.coordinates, (std::vector<int>{1, 3, 2, 2}));
    EXPECT_EQ(decrypting.steps[2].digit_places, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(joined(decrypting), U"бу");
}

TEST(Steps, SayWhyTheEngineRefuses) {
    using Refusal = tables::StepWalk::Refusal;
    struct Case {
        CipherId cipher;
        Direction direction;
        std::u32string message, key;
        Refusal refusal;
    };
    const std::vector<Case> cases = {
        {CipherId::caesar, Direction::encrypt, U"абв\n", U"три\n", Refusal::no_key},
        {CipherId::vigenere, Direction::encrypt, U"абв\n", U"123\n", Refusal::no_key},
        {CipherId::playfair, Direction::decrypt, U"абв\n", U"ключ\n", Refusal::odd_count},
        {CipherId::polybius, Direction::encrypt, U"  \n", U"ключ\n", Refusal::empty},
    };
    for (const Case &c : cases) {
        const tables::StepWalk walk = tables::cipher_steps(c.cipher, c.direction, c.message, c.key);
        EXPECT_FALSE(walk.done);
        EXPECT_EQ(walk.refusal, c.refusal);
        EXPECT_TRUE(walk.steps.empty());
    }
}

} // namespace

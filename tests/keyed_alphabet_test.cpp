// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preparing message fields, the keyed alphabet, and setting characters aside and
// putting them back, on their own.
#include "ciphers/keyed_alphabet.h"
#include "ciphers/preparation.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace ciphers;
using namespace std::literals;

namespace {

struct PrepareCase {
    std::u32string_view field;
    std::optional<std::u32string> encryption, decryption;
};

TEST(PrepareMessage, EncryptionTrimsSpacesDecryptionOnlyLineBreaks) {
    const PrepareCase cases[] = {
        {U"Аб\nВ  \n", U"аб в", U"аб в  "},    {U"ЁЛКА Q\n\n\n", U"ёлка q", U"ёлка q"},
        {U"а \n \n", U"а", U"а   "},           {U"  \n", std::nullopt, U"  "},
        {U"\n\n", std::nullopt, std::nullopt}, {U"\n", std::nullopt, std::nullopt},
        {U"", std::nullopt, std::nullopt},     {U"\t\n", U"\t", U"\t"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(prepare_for_encryption(c.field), c.encryption);
        EXPECT_EQ(prepare_for_decryption(c.field), c.decryption);
    }
}

TEST(BuildKeyedAlphabet, KeyCharactersOfTheBaseFirstThenTheRest) {
    struct Case {
        std::u32string_view key, base, keyed;
    };
    const Case cases[] = {
        {U"вга", U"абвгде", U"вгабде"},
        {U"вгавга", U"абвгде", U"вгабде"},
        {U"", U"абвгде", U"абвгде"},
        {U"едвгба", U"абвгде", U"едвгба"},
        // Characters the base lacks are not part of the grid.
        {U"xyб", U"абвгде", U"бавгде"},
        {U"ёq\n#", U"абвгде", U"абвгде"},
        // A space is a key character like any other when the base holds it.
        {U"г а", U"аб вг", U"г абв"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(build_keyed_alphabet(c.key, c.base), c.keyed);
}

TEST(SetAside, KeepsGridCharactersAndRecordsKeptCount) {
    struct Case {
        std::u32string_view message, kept, characters;
        std::vector<std::uint32_t> places;
    };
    const Case cases[] = {
        {U"аб^в^^г", U"абвг", U"^^^", {2, 3, 3}},
        {U"абвг", U"абвг", U"", {}},
        {U"^~^", U"", U"^~^", {0, 0, 0}},
        {U"", U"", U"", {}},
        {U"^а😀\0б"sv, U"аб", U"^😀\0"sv, {0, 1, 1}},
        // Runs longer than eight characters, inside and across blocks of eight.
        {U"а^^^^^^^^^б", U"аб", U"^^^^^^^^^", std::vector<std::uint32_t>(9, 1)},
        {U"^^^^^^^^аб^^^^^^^^",
         U"аб",
         U"^^^^^^^^^^^^^^^^",
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    const CharTable cell_of = CharTable::indexes_of(U"абвг");
    for (const auto &c : cases) {
        const SplitMessage split = set_aside(std::u32string(c.message), cell_of);
        EXPECT_EQ(split.kept, c.kept);
        EXPECT_EQ(split.aside.characters, c.characters);
        EXPECT_EQ(split.aside.places, c.places);
    }
}

TEST(ReinsertSetAside, PutsEveryCharacterBack) {
    struct Case {
        std::u32string_view cipher_text, characters;
        std::vector<std::uint32_t> places;
        std::u32string_view result;
    };
    const Case cases[] = {
        {U"вгде", U"^~", {1, 3}, U"в^гд~е"},
        {U"вгде", U"^", {0}, U"^вгде"},
        {U"вгде", U"", {}, U"вгде"},
        {U"", U"", {}, U""},
        // Several at one position stay together, in order.
        {U"кут", U"^^", {1, 1}, U"к^^ут"},
        {U"кут", U"^~!", {1, 2, 2}, U"к^у~!т"},
        // At or past the end: appended in order.
        {U"кут", U"^", {3}, U"кут^"},
        {U"кут", U"^~!", {1, 3, 7}, U"к^ут~!"},
        {U"", U"^~", {0, 0}, U"^~"},
        // Positions out of order lose nothing either.
        {U"кут", U"^~", {2, 1}, U"к^~ут"},
    };
    for (const auto &c : cases) {
        const SetAside aside{std::u32string(c.characters), c.places};
        EXPECT_EQ(reinsert_set_aside(std::u32string(c.cipher_text), aside), c.result);
    }
}

// Setting aside and putting back with nothing enciphered in between gives the
// message back, wherever and however many set-aside characters stand.
TEST(ReinsertSetAside, UndoesSetAsideOnRandomMessages) {
    const std::u32string kept_pool = U"абвгд ";
    const std::u32string aside_pool = {
        U'^', U'Q', U'\t', U'\0', U'ё', char32_t{0x1F600}, char32_t{0xD800}, char32_t{0x110000}};
    const CharTable cell_of = CharTable::indexes_of(kept_pool);
    std::mt19937 random(20261215);
    for (int round = 0; round < 500; ++round) {
        std::u32string message(random() % 40, U' ');
        const int aside_percent = static_cast<int>(random() % 101);
        for (char32_t &c : message)
            c = static_cast<int>(random() % 100) < aside_percent
                    ? aside_pool[random() % aside_pool.size()]
                    : kept_pool[random() % kept_pool.size()];
        SplitMessage split = set_aside(message, cell_of);
        EXPECT_EQ(reinsert_set_aside(std::move(split.kept), split.aside), message);
    }
}

} // namespace

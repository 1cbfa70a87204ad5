// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Kasiski's table, the coincidence references and the columns' key letters,
// on texts whose repeats and keys are known.
#include "analysis/vigenere_lessons.h"

#include "ciphers/vigenere.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Capitals and «» use no key letter, so the places skip them; the space does.
TEST(Kasiski, ListsEachRepeatOnceWithItsDistanceAndDivisors) {
    const std::u32string text = U"кот«»ИЗ кот и кот";
    //                             012     3456789012  (key places)
    const analysis::KasiskiTable table = analysis::kasiski_table(text, 20, 50);
    ASSERT_EQ(table.repeats.size(), 2u);
    EXPECT_EQ(table.repeats[0].characters, U"кот ");
    EXPECT_EQ(table.repeats[0].first, 0u);
    EXPECT_EQ(table.repeats[0].second, 4u);
    EXPECT_EQ(table.repeats[0].distance, 4u);
    EXPECT_EQ(table.repeats[0].divisors, (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(table.repeats[1].characters, U" кот");
    EXPECT_EQ(table.repeats[1].distance, 6u);
    EXPECT_EQ(table.repeats[1].divisors, (std::vector<std::size_t>{2, 3, 6}));
    EXPECT_EQ(table.support[1], 2u);
    EXPECT_EQ(table.support[2], 2u);
    EXPECT_EQ(table.support[3], 1u);
    EXPECT_EQ(table.support[5], 0u);
    EXPECT_EQ(table.left_out, 0u);
}

// A repeated phrase that meets the key at the same place twice repeats in the
// cipher text at a multiple of the key's length.
TEST(Kasiski, DistancesOfARealCipherTextAreMultiplesOfTheKey) {
    const std::u32string plain =
        U"на берегу пустынных волн стоял он, дум великих полн, и вдаль глядел на берегу "
        U"пустынных волн пред ним широко река неслася бедный чёлн по ней стремился\n";
    const auto cipher_text = ciphers::encrypt_Vigenere(plain, U"ключ\n");
    ASSERT_TRUE(cipher_text);
    const analysis::KasiskiTable table = analysis::kasiski_table(*cipher_text, 20, 50);
    ASSERT_FALSE(table.repeats.empty());
    const analysis::KasiskiRepeat &longest = table.repeats.front();
    EXPECT_GE(longest.characters.size(), 20u);
    EXPECT_EQ(longest.distance, 68u);
    EXPECT_EQ(longest.distance % 4, 0u);
    EXPECT_GE(table.support[4], table.support[3]);
}

TEST(Kasiski, KeepsTheLongestWhenAskedForFewer) {
    const analysis::KasiskiTable table =
        analysis::kasiski_table(U"абвгд ежз абвгд ежз абв ийк абв", 20, 1);
    ASSERT_EQ(table.repeats.size(), 1u);
    EXPECT_GT(table.left_out, 0u);
    EXPECT_EQ(table.repeats[0].characters, U"абвгд ежз абв"); // it overlaps itself
}

// Prose lies near its language's line, random letters near theirs.
TEST(CoincidenceReferences, LieBetweenRandomAndProse) {
    const auto references = analysis::coincidence_references(U"тайна за семью печатями\n");
    EXPECT_GT(references.russian, references.random);
    EXPECT_GT(references.english, references.random);
    EXPECT_GT(references.random, 0.02);
    EXPECT_LT(references.russian, 0.2);
}

TEST(VigenereColumns, EachColumnsBestFitIsTheKeyLetterOnALongText) {
    std::u32string plain;
    for (int i = 0; i < 6; ++i)
        plain += U"осенью в нашем городе рано темнеет, фонари зажигаются уже в пять часов, "
                 U"и на мокрых улицах отражаются жёлтые круги света. ";
    const auto cipher_text = ciphers::encrypt_Vigenere(plain + U"\n", U"зеркало\n");
    ASSERT_TRUE(cipher_text);
    const analysis::VigenereColumns columns = analysis::vigenere_columns(*cipher_text, 7);
    EXPECT_EQ(columns.language, analysis::Language::russian);
    ASSERT_EQ(columns.counts.size(), 7u);
    EXPECT_EQ(columns.counts.front().size(), 33u);
    EXPECT_EQ(columns.key, U"зеркало");
}

} // namespace

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Atbash engine: each alphabet and the eighteen symbols mirrored, everything
// else copied, the message used exactly as handed over.
#include "ciphers/alphabets.h"
#include "ciphers/atbash.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using ciphers::decrypt_Atbash;
using ciphers::encrypt_Atbash;

namespace {

constexpr std::u32string_view symbols = U" !\"#$%+,-./:;=?@|№";

} // namespace

TEST(Atbash, MirrorsLettersDigitsAndSymbols) {
    struct Case {
        std::u32string_view message, encrypted;
    };
    const Case cases[] = {
        {U"Hello\n", U"Svool\n"},
        {U"Привет\n", U"Поцэъм\n"},
        {U"Ёлка\n", U"Щуфя\n"},
        {U"2024\n", U"7975\n"},
        {U"пП\n", U"пП\n"},
        {U"Mm\n", U"Nn\n"},
        {U"abcxyz\n", U"zyxcba\n"},
        {U"ab\ncd\n", U"zy\nxw\n"},
        {U" !\"#$%+,-./:;=?@|№\n", U"№|@?=;:/.-,+%$#\"! \n"},
        {U"Hi, Ёж!\n", U"Sr/№Щш|\n"},
        // Outside the substitution: copied at their places.
        {U"\\()*&\t\r\u00A0😀中文עברית\n\n", U"\\()*&\t\r\u00A0😀中文עברית\n\n"},
        {U"е\u0301\n", U"ъ\u0301\n"},
        {std::u32string_view(U"a\0\n", 3), std::u32string_view(U"z\0\n", 3)},
        {U"\n", U"\n"},
        {U"", U""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(encrypt_Atbash(c.message), std::u32string(c.encrypted));
        EXPECT_EQ(decrypt_Atbash(c.encrypted), std::u32string(c.message));
        // A mirror is its own inverse, so both operations agree.
        EXPECT_EQ(decrypt_Atbash(c.message), std::u32string(c.encrypted));
    }
}

TEST(Atbash, EachBlockIsAPermutationOfItself) {
    namespace a = ciphers::alphabets;
    for (std::u32string_view block :
         {a::russian_lower, a::russian_upper, a::latin_lower, a::latin_upper, a::digits, symbols}) {
        const auto encrypted = encrypt_Atbash(block);
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(std::set<char32_t>(encrypted->begin(), encrypted->end()),
                  std::set<char32_t>(block.begin(), block.end()));
        EXPECT_EQ(*encrypted, std::u32string(block.rbegin(), block.rend()));
    }
}

TEST(Atbash, PassesCodePointsThatAreNotCharacters) {
    const std::u32string message{char32_t{0xD800}, U'a', char32_t{0x110000}, char32_t{0xFFFFFFFF}};
    const std::u32string encrypted{char32_t{0xD800}, U'z', char32_t{0x110000},
                                   char32_t{0xFFFFFFFF}};
    EXPECT_EQ(encrypt_Atbash(message), encrypted);
    EXPECT_EQ(decrypt_Atbash(encrypted), message);
}

// Covers the substitution table's whole array, its last entry "№" and the
// code points beyond it.
TEST(Atbash, EveryOtherCodePointPassesUnchanged) {
    const std::u32string members = std::u32string(ciphers::alphabets::russian_lower) +
                                   std::u32string(ciphers::alphabets::russian_upper) +
                                   std::u32string(ciphers::alphabets::latin_lower) +
                                   std::u32string(ciphers::alphabets::latin_upper) +
                                   std::u32string(ciphers::alphabets::digits) +
                                   std::u32string(symbols);
    std::u32string others;
    for (char32_t c = 0; c < 0x3000; ++c)
        if (members.find(c) == std::u32string::npos)
            others.push_back(c);
    EXPECT_EQ(encrypt_Atbash(others), others);
    EXPECT_EQ(encrypt_Atbash(U"№"), U" ");
}

TEST(Atbash, DecryptionUndoesEncryptionForRandomMessages) {
    namespace a = ciphers::alphabets;
    const std::u32string pool = std::u32string(a::russian_lower) +
                                std::u32string(a::russian_upper) + std::u32string(a::latin_lower) +
                                std::u32string(a::latin_upper) + std::u32string(a::digits) +
                                std::u32string(symbols) + U"\n\\()*&\t\u00A0\u0301😀中ع";
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> any_character(0, pool.size() - 1), any_length(0, 80);
    for (int round = 0; round < 300; ++round) {
        std::u32string message;
        for (std::size_t length = any_length(random); length > 0; --length)
            message += pool[any_character(random)];
        message += U'\n';
        const auto encrypted = encrypt_Atbash(message);
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(encrypted->size(), message.size());
        EXPECT_EQ(decrypt_Atbash(*encrypted), message);
    }
}

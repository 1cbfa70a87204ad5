// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vigenère engine: the three cycles, the key letters and what is skipped,
// the preparation of a message before encryption, and the failures.
#include "ciphers/alphabets.h"
#include "ciphers/text.h"
#include "ciphers/vigenere.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

using ciphers::decrypt_Vigenere;
using ciphers::encrypt_Vigenere;

namespace {

struct Case {
    std::u32string_view message, code_word, result;
};

} // namespace

TEST(Vigenere, Encrypts) {
    const Case cases[] = {
        {U"я\n", U"б\n", U"а"},
        {U"z\n", U"b\n", U"a"},
        {U"а\n", U"я\n", U"я"},
        {U"a\n", U"я\n", U"g"}, // 32 places in a cycle of 26
        {U"Ёж\n", U"ё\n", U"лм"},
        {U"abcd\n", U"abc\n", U"aced"},
        {U"ab*cd\n", U"bc\n", U"bd*df"}, // "*" takes no key letter
        {U"привет\n", U"ключ\n", U"ъьжщпю"},
        {U"ПРИВЕТ\n", U"КЛЮЧ\n", U"ъьжщпю"},
        {U"Съешь же ещё этих мягких французских булок, да выпей чаю! 2024\n", U"Шифр\n",
         U"йгщиф-ых9ннц9ёжщн-бпыуэё9эерёязшйуэё9йзьжу#1ьи5тушщъ9афо -?)1#"},
        // Line breaks become spaces, which move; trailing spaces are dropped.
        {U"a\nb\n", U"b\n", U"b!c"},
        {U"ab  \n\n", U"a\n", U"ab"},
        {U" a\n", U"я\n", U"(g"},
        {U"9\\\n", U"b\n", U" 0"},
        {U"a\rb\r\n", U"b\n", U"b!c"}, // carriage returns too
        // Characters outside the cycles stay and take no key letter, also
        // among runs longer than eight characters.
        {U"aaaaaaa*aaaaaaaa*aaaaaaaaaa\n", U"bcd\n", U"bcdbcdb*cdbcdbcd*bcdbcdbcdb"},
        {U"É\t\u00A0😀中\u0301a\n", U"b\n", U"é\t\u00A0😀中\u0301b"},
        {std::u32string_view(U"\0a\n", 3), U"b\n", std::u32string_view(U"\0b", 2)},
        // Key characters other than Russian and Latin letters are skipped.
        {U"abcd\n", U"a 1-b\nc\n", U"aced"},
        {U"abcd\n", U"A\nB\nC\n\n", U"aced"},
        {U"a\n", U"\u212A\n", U"k"}, // the Kelvin sign lower-cases to "k"
        {U"a\n", U"İ\n", U"i"},      // lower-cases to "i" and a combining dot
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(encrypt_Vigenere(c.message, c.code_word), std::u32string(c.result));
    }
}

TEST(Vigenere, Decrypts) {
    const Case cases[] = {
        {U"ъьжщпю\n", U"ключ\n", U"привет\n"},
        {U"ъьжщпю\n", U"КЛЮЧ\n", U"привет\n"},
        {U"b!c\n", U"b\n", U"a b\n"},
        {U" 0\n", U"b\n", U"9\\\n"},
        // Capitals and line breaks are copied and take no key letter.
        {U"LXFOPV\n", U"ключ\n", U"LXFOPV\n"},
        {U"b\nd\n", U"bc\n", U"a\nb\n"},
        {U"Bб\r\u00A0😀a\n\n", U"б\n", U"Bа\r\u00A0😀z\n\n"},
        {U"\n", U"a\n", U"\n"},
        {U"", U"a\n", U""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(decrypt_Vigenere(c.message, c.code_word), std::u32string(c.result));
    }
}

TEST(Vigenere, EachKeyLetterMovesByItsPlaceInItsAlphabet) {
    namespace a = ciphers::alphabets;
    constexpr std::u32string_view symbols_and_digits = U" !\"#$%(),-.:;?@\\0123456789";
    for (std::size_t i = 0; i < a::russian_lower.size(); ++i) {
        const std::u32string code_word{a::russian_lower[i], U'\n'};
        const std::u32string moved{a::russian_lower[i], a::latin_lower[i % 26],
                                   symbols_and_digits[(16 + i) % 26]};
        EXPECT_EQ(encrypt_Vigenere(U"аa0\n", code_word), moved) << "key letter " << i;
    }
    for (std::size_t i = 0; i < a::latin_lower.size(); ++i) {
        const std::u32string code_word{a::latin_upper[i], U'\n'};
        EXPECT_EQ(encrypt_Vigenere(U"a\n", code_word), std::u32string(1, a::latin_lower[i]));
    }
}

TEST(Vigenere, Fails) {
    // Nothing left of the message once it is prepared.
    for (std::u32string_view message : {U"\n", U"", U"  \n \n\n"})
        EXPECT_EQ(encrypt_Vigenere(message, U"key\n"), std::nullopt);
    // A key without a single letter.
    for (std::u32string_view code_word : {U"\n", U"", U"123 !?\n", U"中文\n", U"é\n", U"\n\n"}) {
        EXPECT_EQ(encrypt_Vigenere(U"abc\n", code_word), std::nullopt);
        EXPECT_EQ(decrypt_Vigenere(U"abc\n", code_word), std::nullopt);
        EXPECT_EQ(decrypt_Vigenere(U"\n", code_word), std::nullopt);
    }
}

TEST(Vigenere, PassesCodePointsThatAreNotCharacters) {
    const std::u32string message{U'a', char32_t{0xD800}, char32_t{0x110000}, U'b', U'\n'};
    const std::u32string encrypted{U'b', char32_t{0xD800}, char32_t{0x110000}, U'd'};
    EXPECT_EQ(encrypt_Vigenere(message, U"bc\n"), encrypted);
    EXPECT_EQ(decrypt_Vigenere(encrypted, U"bc\n"), message.substr(0, 4));
}

TEST(Vigenere, DecryptionGivesBackThePreparedMessage) {
    namespace a = ciphers::alphabets;
    const std::u32string pool = std::u32string(a::russian_lower) +
                                std::u32string(a::russian_upper) + std::u32string(a::latin_lower) +
                                std::u32string(a::latin_upper) +
                                U" !\"#$%(),-.:;?@\\0123456789\n\n   *&+№\t\u00A0\u0301😀中ع";
    const std::u32string key_pool =
        std::u32string(a::russian_lower) + std::u32string(a::latin_upper) + U" 7.\n中";
    std::mt19937 random(42);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        std::u32string message, code_word;
        for (std::size_t length = pick(60); length > 0; --length)
            message += pool[pick(pool.size())];
        message += U'\n';
        for (std::size_t length = 1 + pick(12); length > 0; --length)
            code_word += key_pool[pick(key_pool.size())];
        code_word += U'\n';

        std::u32string prepared = ciphers::lower_case(message);
        ciphers::line_breaks_to_spaces(prepared);
        const bool has_letter = code_word.find_first_not_of(U" 7.\n中") != std::u32string::npos;
        const auto encrypted = encrypt_Vigenere(message, code_word);
        if (!ciphers::trim_trailing_spaces(prepared) || !has_letter) {
            EXPECT_EQ(encrypted, std::nullopt);
            continue;
        }
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(encrypted->size(), prepared.size());
        EXPECT_EQ(decrypt_Vigenere(*encrypted + U"\n", code_word), prepared + U"\n");
    }
}

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Caesar engine: the shift inside each of the five alphabets, the reading of
// the shift field, and characters that must pass through untouched.
#include "ciphers/alphabets.h"
#include "ciphers/caesar.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

using ciphers::decrypt_Caesar;
using ciphers::encrypt_Caesar;

namespace {

const std::array<std::u32string_view, 5> alphabets{
    ciphers::alphabets::russian_lower, ciphers::alphabets::russian_upper,
    ciphers::alphabets::latin_lower, ciphers::alphabets::latin_upper, ciphers::alphabets::digits};

// Every letter and digit the cipher moves, alphabet after alphabet.
std::u32string all_members() {
    std::u32string members;
    for (auto alphabet : alphabets)
        members += alphabet;
    return members;
}

std::u32string repeated(std::u32string_view text, int times) {
    std::u32string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Small shifts worked out the long way: each alphabet written out twice in a
// row (the digits six times), one string for each direction. Encryption
// counts forward from a character's first place; decryption counts back from
// its last place in a string that holds the blocks in the opposite order.
std::u32string small_shift_by_lookup(std::u32string_view message, int shift, bool decrypt) {
    std::u32string forward, backward;
    for (auto alphabet : alphabets)
        forward += repeated(alphabet, alphabet.size() == 10 ? 6 : 2);
    for (auto it = alphabets.rbegin(); it != alphabets.rend(); ++it)
        backward += repeated(*it, it->size() == 10 ? 6 : 2);

    std::u32string out;
    for (char32_t c : message) {
        if (!decrypt && forward.find(c) != std::u32string::npos)
            out += forward[forward.find(c) + shift];
        else if (decrypt && backward.find(c) != std::u32string::npos)
            out += backward[backward.rfind(c) - shift];
        else
            out += c;
    }
    return out;
}

} // namespace

TEST(Caesar, EncryptsAndDecryptsWithinEachAlphabet) {
    struct Case {
        std::u32string_view message, shift, encrypted;
    };
    const Case cases[] = {
        {U"Привет, мир! Hello 2024\n", U"0\n", U"Привет, мир! Hello 2024\n"},
        {U"еёЕЁ\n", U"1\n", U"ёжЁЖ\n"},
        {U"яЯzZ9\n", U"1\n", U"аАaA0\n"},
        {U"abc xyz\n", U"3\n", U"def abc\n"},
        {U"zaя9\n", U"27\n", U"abщ6\n"},
        {U"яЯ\n", U"34\n", U"аА\n"},
        {U"90\n", U"51\n", U"01\n"},
        {U"аaA0\n", U"-1\n", U"яzZ9\n"},
        {U"аaA0\n", U"4291\n", U"бbB1\n"},  // one more than a common multiple of 33, 26 and 10
        {U"аaA0\n", U"-4291\n", U"яzZ9\n"}, // one less
        {U"аaA0\n", U"1000000000000000000000000000001\n", U"вpP1\n"}, // 431 modulo 4290
        {U"аa\n", U"33\n", U"аh\n"},
        {U"аa\n", U"26\n", U"щa\n"},
        // A combining mark is a character of its own and stays after the shifted base letter.
        {U"е\u0301\n", U"1\n", U"ё\u0301\n"},
        // Characters outside the five alphabets keep their places, trailing spaces too.
        {U"\t\u00A0\r😀中文עברית*&\\ \n\n", U"5\n", U"\t\u00A0\r😀中文עברית*&\\ \n\n"},
        {std::u32string_view(U"a\0b\n", 4), U"1\n", std::u32string_view(U"b\0c\n", 4)},
        {U"\n", U"7\n", U"\n"},
        {U"", U"7\n", U""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << std::string(c.shift.begin(), c.shift.end()));
        EXPECT_EQ(encrypt_Caesar(c.message, c.shift), std::u32string(c.encrypted));
        EXPECT_EQ(decrypt_Caesar(c.encrypted, c.shift), std::u32string(c.message));
    }
}

TEST(Caesar, ShiftsUpTo26AgreeWithLookupInRepeatedAlphabets) {
    const std::u32string message = all_members() + U" ё!\n";
    for (int shift = 0; shift <= 26; ++shift) {
        const std::string digits = std::to_string(shift) + "\n";
        const std::u32string field(digits.begin(), digits.end());
        EXPECT_EQ(encrypt_Caesar(message, field), small_shift_by_lookup(message, shift, false))
            << "shift " << shift;
        EXPECT_EQ(decrypt_Caesar(message, field), small_shift_by_lookup(message, shift, true))
            << "shift " << shift;
    }
}

TEST(Caesar, PassesCodePointsThatAreNotCharacters) {
    const std::u32string message{U'a', char32_t{0xD800}, char32_t{0x110000}, char32_t{0xFFFFFFFF},
                                 U'\n'};
    const std::u32string encrypted{U'b', char32_t{0xD800}, char32_t{0x110000}, char32_t{0xFFFFFFFF},
                                   U'\n'};
    EXPECT_EQ(encrypt_Caesar(message, U"1\n"), encrypted);
    EXPECT_EQ(decrypt_Caesar(encrypted, U"1\n"), message);
}

TEST(Caesar, ReadsTheShiftField) {
    // Encrypting "аa0" shows the shift modulo 33, 26 and 10.
    struct Case {
        std::u32string_view field;
        std::u32string_view encrypted; // empty when the field is refused
    };
    const Case cases[] = {
        {U"7\n", U"жh7\n"},     {U" \t7 \n\n", U"жh7\n"},
        {U"\n\n7\n", U"жh7\n"}, {U"\u00A07\u2003\n", U"жh7\n"},
        {U"+7\n", U"жh7\n"},    {U"0007\n", U"жh7\n"},
        {U"-3\n", U"эx7\n"},    {U"-0\n", U"аa0\n"},
        {U"1_2\n", U"лm2\n"},   {U"+1_0_0\n", U"бw0\n"},
        {U"١٢\n", U"лm2\n"},   // Arabic-Indic digits
        {U"１２\n", U"лm2\n"}, // full-width digits
        {U"𝟏𝟐\n", U"лm2\n"},   // mathematical bold digits, beyond U+FFFF
        {U"1२\n", U"лm2\n"},   // digits of two scripts in one number
        {U"\n", U""},           {U"", U""},
        {U" \t\n\n", U""},      {U"+\n", U""},
        {U"-\n", U""},          {U"--1\n", U""},
        {U"+-1\n", U""},        {U"- 1\n", U""},
        {U"1-\n", U""},         {U"1.5\n", U""},
        {U"1,5\n", U""},        {U"1e3\n", U""},
        {U"1 2\n", U""},        {U"1\n2\n", U""},
        {U"a\n", U""},          {U"0x10\n", U""},
        {U"²\n", U""},          {U"Ⅻ\n", U""},
        {U"1__0\n", U""},       {U"_1\n", U""},
        {U"1_\n", U""},         {U"1_", U""},
        {U"+_1\n", U""},        {U"1_ 0\n", U""},
        {U"−1\n", U""}, // the minus sign U+2212 is not a hyphen-minus
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const auto encrypted = encrypt_Caesar(U"аa0\n", c.field);
        const auto decrypted = decrypt_Caesar(U"аa0\n", c.field);
        if (c.encrypted.empty()) {
            EXPECT_EQ(encrypted, std::nullopt);
            EXPECT_EQ(decrypted, std::nullopt);
        } else {
            EXPECT_EQ(encrypted, std::u32string(c.encrypted));
            ASSERT_TRUE(decrypted.has_value());
            EXPECT_EQ(decrypt_Caesar(*encrypted, c.field), U"аa0\n");
        }
    }
}

TEST(Caesar, RefusesABadShiftWhateverTheMessage) {
    const std::u32string not_numbers[] = {U"x\n",
                                          U"\n",
                                          {U'1', char32_t{0xD800}, U'\n'},
                                          {U'1', char32_t{0x110000}, U'\n'},
                                          {char32_t{0xFFFFFFFF}, U'\n'}};
    for (const auto &field : not_numbers)
        for (std::u32string_view message : {U"!?\n", U"\n", U""}) {
            EXPECT_EQ(encrypt_Caesar(message, field), std::nullopt);
            EXPECT_EQ(decrypt_Caesar(message, field), std::nullopt);
        }
}

TEST(Caesar, ReadsAMillionDigitShift) {
    // 10^999999 is 1000 modulo 4290: 10 places in Russian, 12 in Latin, 0 in digits.
    std::u32string field = U"1" + std::u32string(999'999, U'0') + U"\n";
    EXPECT_EQ(encrypt_Caesar(U"аa07\n", field), U"йm07\n");
    field.insert(0, U"-");
    EXPECT_EQ(decrypt_Caesar(U"аa07\n", field), U"йm07\n");
    field[1] = U'x';
    EXPECT_EQ(encrypt_Caesar(U"аa07\n", field), std::nullopt);
}

TEST(Caesar, DecryptionUndoesEncryptionForRandomMessagesAndShifts) {
    const std::u32string pool = all_members() + U" .,!?-\n\t\u00A0\u0301😀中ع\\№";
    std::mt19937 random(2024);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        std::u32string message;
        for (std::size_t length = pick(60); length > 0; --length)
            message += pool[pick(pool.size())];
        message += U'\n';

        std::u32string shift = pick(2) ? U"-" : U"";
        for (std::size_t digits = 1 + pick(25); digits > 0; --digits)
            shift += U'0' + static_cast<char32_t>(pick(10));
        shift += U'\n';

        const auto encrypted = encrypt_Caesar(message, shift);
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(encrypted->size(), message.size());
        EXPECT_EQ(decrypt_Caesar(*encrypted, shift), message);
    }
}

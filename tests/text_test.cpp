// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/text.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <chrono>
#include <string>

using ciphers::lower_case;

namespace {

std::u32string icu_lower_case(std::u32string_view text) {
    auto s = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32 *>(text.data()),
                                           static_cast<int32_t>(text.size()));
    s.toLower(icu::Locale::getRoot());
    std::u32string out(static_cast<std::size_t>(s.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    s.toUTF32(reinterpret_cast<UChar32 *>(out.data()), static_cast<int32_t>(out.size()), status);
    return out;
}

} // namespace

TEST(LowerCase, MapsRussianLatinAndOtherScripts) {
    struct Case {
        std::u32string_view in, out;
    };
    const Case cases[] = {
        {U"", U""},
        {U"ПРИВЕТ, Мир! ЁЛКА Ё", U"привет, мир! ёлка ё"},
        {U"Hello WORLD 123\n", U"hello world 123\n"},
        {U"ÀÉÎ ĞŞ", U"àéî ğş"},
        {U"İ", U"i\u0307"},             // full mapping: one capital, two code points
        {U"ΟΔΟΣ ΟΔΟΣΑ", U"οδος οδοσα"}, // final sigma only at a word's end
        {U"\u00A0\t\r😀中文עברית", U"\u00A0\t\r😀中文עברית"}, // nothing to lower-case
        {U"A\U0001D400B", U"a\U0001D400b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lower_case(c.in), c.out);
}

TEST(LowerCase, PassesCodePointsIcuCannotTake) {
    const std::u32string in{U'A', char32_t{0xD800}, U'B', char32_t{0x110000}, U'Ё', U'\0'};
    const std::u32string out{U'a', char32_t{0xD800}, U'b', char32_t{0x110000}, U'ё', U'\0'};
    EXPECT_EQ(lower_case(in), out);
}

TEST(LowerCase, FastPathAgreesWithIcuOnEveryCodePointItCovers) {
    for (char32_t c = 0; c < 0x460; ++c) {
        if (c == 0x80)
            c = 0x400;
        const std::u32string one(1, c);
        EXPECT_EQ(lower_case(one), icu_lower_case(one)) << "U+" << std::hex << unsigned(c);
    }
}

// ASCII goes eight characters at a time: every ASCII character, with a
// character that is not ASCII at each place of a block, gives what each
// character gives on its own.
TEST(LowerCase, EightAtATimeAgreesWithOneAtATime) {
    std::u32string ascii;
    for (char32_t c = 0; c < 0x80; ++c)
        ascii.push_back(c);
    const char32_t others[] = {0x80, U'Ё', 0x10FFFF, 0x80000041, 0xFFFFFFFF};
    for (const ciphers::LineBreaks line_breaks :
         {ciphers::LineBreaks::keep, ciphers::LineBreaks::as_spaces})
        for (char32_t other : others)
            for (std::size_t place = 0; place < 8; ++place) {
                std::u32string text = ascii;
                text.insert(64 + place, 1, other);
                std::u32string expected;
                for (char32_t c : text)
                    expected += lower_case(std::u32string(1, c), line_breaks);
                EXPECT_EQ(lower_case(text, line_breaks), expected)
                    << "U+" << std::hex << unsigned(other) << " at " << place;
            }
}

TEST(LowerCase, ManyWordsThroughIcuInLinearTime) {
    // Every word holds a character that goes through ICU; the text is long
    // enough that re-filling the rest of the output per word would not finish.
    std::u32string text;
    for (int i = 0; i < 100000; ++i)
        text += U"«ЁЛКА» İ ";
    const auto start = std::chrono::steady_clock::now();
    const std::u32string lower = lower_case(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(lower, icu_lower_case(text));
}

TEST(LowerCase, LongMixedTextAgreesWithIcu) {
    std::u32string text;
    for (int i = 0; i < 2000; ++i)
        text += U"Съешь ЖЕ ещё ЭТИХ Мягких ΟΔΟΣ İstanbul\n";
    EXPECT_EQ(lower_case(text), icu_lower_case(text));
}

TEST(LowerCase, LineBreaksAsSpacesEqualsLowerCasingThenReplacing) {
    std::u32string text;
    for (char32_t c = 0; c < 0x460; ++c) {
        text.push_back(c);
        text.push_back(c % 3 == 0 ? U'\n' : U' ');
    }
    text += U"ΟΔΟΣ\nİstanbul\n\nЖЕΣ\n";
    std::u32string expected = lower_case(text);
    ciphers::line_breaks_to_spaces(expected);
    EXPECT_EQ(lower_case(text, ciphers::LineBreaks::as_spaces), expected);
}

// In place, the words before the first one that needs ICU are lower-cased in
// the text's storage and the rest the copying way: the same result, also when
// that word starts with common characters or grows.
TEST(LowerCase, InPlaceEqualsCopying) {
    const std::u32string_view texts[] = {
        U"",
        U"ПРИВЕТ, Мир!\nHello WORLD 123\n",
        U"ABΣ CDΣE",                  // final sigma after common letters of its word
        U"МИР\nİSTANBUL İ ЁЖ\n\nEND", // a word that grows, then common words again
        U"ÀÉÎ ĞŞ ΟΔΟΣ",
        U"\u00A0\t\r😀中文 A\U0001D400B",
    };
    for (const ciphers::LineBreaks line_breaks :
         {ciphers::LineBreaks::keep, ciphers::LineBreaks::as_spaces})
        for (std::u32string_view text : texts) {
            std::u32string in_place(text);
            ciphers::lower_case_in_place(in_place, line_breaks);
            EXPECT_EQ(in_place, lower_case(text, line_breaks));
        }
}

TEST(FieldText, FinalLineBreakLineBreaksAndTrimming) {
    EXPECT_EQ(ciphers::without_final_line_break(U"ab\n\n"), U"ab\n");
    EXPECT_EQ(ciphers::without_final_line_break(U"\n"), U"");
    EXPECT_EQ(ciphers::without_final_line_break(U""), U"");
    EXPECT_EQ(ciphers::without_final_line_break(U"ab"), U"ab");

    std::u32string text = U"a\nb\n\n";
    ciphers::line_breaks_to_spaces(text);
    EXPECT_EQ(text, U"a b  ");
    // A carriage return, bare or before a line break, breaks a line too.
    std::u32string returns = U"a\rb\r\nc";
    ciphers::line_breaks_to_spaces(returns);
    EXPECT_EQ(returns, U"a b  c");
    EXPECT_EQ(ciphers::lower_case(U"A\rB\r\n", ciphers::LineBreaks::as_spaces), U"a b  ");
    EXPECT_EQ(ciphers::lower_case(U"A\rB\r\n"), U"a\rb\r\n");
    EXPECT_TRUE(ciphers::trim_trailing_spaces(text));
    EXPECT_EQ(text, U"a b");

    std::u32string spaces = U"   ";
    EXPECT_FALSE(ciphers::trim_trailing_spaces(spaces));
    std::u32string tab_kept = U"a\t ";
    EXPECT_TRUE(ciphers::trim_trailing_spaces(tab_kept));
    EXPECT_EQ(tab_kept, U"a\t");
}

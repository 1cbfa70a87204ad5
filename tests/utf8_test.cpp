// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 of the program: which byte sequences are refused and where,
// what well-formed ones decode to, and where input may be cut into pieces.
#include "ciphers/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;

namespace {

struct Valid {
    std::string bytes;
    std::u32string code_points;
};

TEST(Utf8Test, WellFormedSequencesDecodeAndEncodeBack) {
    const Valid cases[] = {
        {"", U""},
        {"a\x7F", U"a\x7F"},
        {"\xC2\x80\xDF\xBF", U"\x80\x7FF"},                       // two-byte limits
        {"\xE0\xA0\x80\xEF\xBF\xBF", U"\x800\xFFFF"},             // three-byte limits
        {"\xED\x9F\xBF\xEE\x80\x80", U"\xD7FF\xE000"},            // either side of the surrogates
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\x10000\x10FFFF"}, // four-byte limits
        {"Ёж №5 😀", U"Ёж №5 😀"},
        {"abcdefgh ijklmnopЖ😀xyz€", U"abcdefgh ijklmnopЖ😀xyz€"}, // runs of eight ASCII
    };
    for (const Valid &valid : cases) {
        const ciphers::Utf8Scan scan = ciphers::scan_utf8(valid.bytes);
        EXPECT_FALSE(scan.first_invalid_byte) << valid.bytes;
        EXPECT_EQ(scan.code_points, valid.code_points.size()) << valid.bytes;
        std::u32string decoded;
        ciphers::append_decoded(valid.bytes, decoded);
        EXPECT_EQ(decoded, valid.code_points) << valid.bytes;
        std::string encoded;
        ciphers::append_encoded(decoded, encoded);
        EXPECT_EQ(encoded, valid.bytes);
    }
}

// Every scalar value, in runs of every length and mix: encoding gives
// well-formed UTF-8 of the right length that decodes back to it.
TEST(Utf8Test, EveryScalarValueEncodesAndDecodesBack) {
    std::u32string all;
    std::size_t expected_bytes = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all.push_back(c);
        expected_bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    std::string encoded;
    ciphers::append_encoded(all, encoded);
    EXPECT_EQ(encoded.size(), expected_bytes);
    const ciphers::Utf8Scan scan = ciphers::scan_utf8(encoded);
    EXPECT_FALSE(scan.first_invalid_byte);
    std::u32string decoded;
    ciphers::append_decoded(encoded, decoded);
    EXPECT_EQ(decoded, all);
}

struct Invalid {
    const char *what;
    std::string bytes;
    std::size_t offset;
};

TEST(Utf8Test, IllFormedSequencesAreFoundAtTheirFirstByte) {
    const Invalid cases[] = {
        {"stray continuation byte", "ab\x80", 2},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong two bytes, highest", "x\xC1\xBF", 1},
        {"overlong three bytes", "ok\xE0\x9F\xBF", 2},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
        {"high surrogate", "я\xED\xA0\x80", 2},
        {"low surrogate", "\xED\xBF\xBF", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0},
        {"byte FF", "abc\xFF", 3},
        {"truncated at the end", "аб\xD0", 4},
        {"truncated four bytes", "\xF0\x9F\x98", 0},
        {"continuation missing in the middle", "\xE2\x28\xA1", 0},
        {"lead byte before ASCII", "ok\xC3(", 2},
        {"first of two faults", "a\x80\x80", 1},
    };
    for (const Invalid &invalid : cases) {
        const ciphers::Utf8Scan scan = ciphers::scan_utf8(invalid.bytes);
        ASSERT_TRUE(scan.first_invalid_byte) << invalid.what;
        EXPECT_EQ(*scan.first_invalid_byte, invalid.offset) << invalid.what;
    }
}

// Texts the program only reads (word lists, corpora) decode whatever they
// hold: each ill-formed sequence, as far as it could still have been
// well-formed, is left out or becomes one U+FFFD.
TEST(Utf8Test, LenientDecodingSkipsOrReplacesEachIllFormedSequence) {
    struct Case {
        std::string bytes;
        std::u32string skipped, replaced;
    };
    const Case cases[] = {
        {"слово", U"слово", U"слово"},
        {"a\x80\x80"
         "b",
         U"ab", U"a\uFFFD\uFFFDb"},                      // two stray bytes
        {"a\xE2\x82z", U"az", U"a\uFFFDz"},              // a sequence cut short
        {"\xF0\x9F\x98", U"", U"\uFFFD"},                // cut short at the end
        {"\xC0\xAFx", U"x", U"\uFFFD\uFFFDx"},           // overlong: two faults
        {"\xED\xA0\x80ж", U"ж", U"\uFFFD\uFFFD\uFFFDж"}, // a surrogate
        {"\xE2\x28\xA1", U"(", U"\uFFFD(\uFFFD"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ciphers::decoded_leniently(c.bytes, ciphers::IllFormed::skip), c.skipped)
            << c.bytes;
        EXPECT_EQ(ciphers::decoded_leniently(c.bytes, ciphers::IllFormed::replace), c.replaced)
            << c.bytes;
    }
}

// Straight on the bytes, a substitution writes what decoding, substituting
// and encoding would: substitutes one to four bytes long, for characters one
// to four bytes long, inside and outside runs of eight ASCII characters.
TEST(Utf8Test, SubstitutionOnBytesEqualsSubstitutionOnCodePoints) {
    ciphers::CharMap map;
    const std::pair<char32_t, char32_t> replacements[] = {
        {U'a', U'я'}, {U' ', U'№'}, {U'b', U'😀'}, {U'c', U'd'},
        {U'ж', U'z'}, {U'😀', U'q'}, {U'€', U'é'}, {U'я', U'€'},
    };
    for (const auto &[from, to] : replacements)
        map.set(from, to);
    const ciphers::Utf8Substitution substitution(map);
    const std::string texts[] = {
        "",
        "c",
        "cccccccccccccccccxyz",     // runs of eight with one-byte substitutes only
        "ccccccca cccccccc b",      // a longer substitute at the end of a run, and alone
        "a b c жж я € 😀 ёЁ\n",      // every length of character and substitute
        "xxxxxxx€xxxxxxxxя😀xxxxxx", // non-ASCII right after and before a run
    };
    for (const std::string &text : texts) {
        std::u32string code_points;
        ciphers::append_decoded(text, code_points);
        std::string expected;
        ciphers::append_encoded(map.substituted(code_points), expected);
        std::string out(4 * text.size(), '\0');
        out.resize(static_cast<std::size_t>(substitution.apply(text, out.data()) - out.data()));
        EXPECT_EQ(out, expected) << text;
    }
}

// `length` ASCII bytes, stepping through all 128 from `first` on.
std::string ascii_run(std::size_t length, std::size_t first) {
    std::string run;
    for (std::size_t i = 0; i < length; ++i)
        run += static_cast<char>((first + 3 * i) % 0x80);
    return run;
}

// ASCII text with one other sequence, or one fault, placed at every offset
// of the blocks of 8, 16 and 32 bytes that ASCII runs are crossed in, and
// with ASCII tails of several lengths after it.
std::vector<std::string> with_one_sequence_at_every_offset(std::string_view sequence) {
    std::vector<std::string> texts;
    for (std::size_t before = 0; before <= 70; ++before)
        for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{33}})
            texts.push_back(ascii_run(before, before) + std::string(sequence) +
                            ascii_run(after, 5 * after + 1));
    return texts;
}

TEST(Utf8Test, IllFormedSequenceIsFoundAtAnyOffsetOfABlock) {
    for (const std::string_view fault : {"\x80"sv, "\xD0"sv, "\xE2\x28\xA1"sv, "\xFF"sv})
        for (const std::string &text : with_one_sequence_at_every_offset(fault)) {
            const std::size_t offset = text.find_first_of("\x80\xD0\xE2\xFF");
            EXPECT_EQ(ciphers::well_formed_prefix(text), offset) << text;
        }
    for (const std::string_view valid : {"ж"sv, "€"sv, "😀"sv})
        for (const std::string &text : with_one_sequence_at_every_offset(valid))
            EXPECT_EQ(ciphers::well_formed_prefix(text), text.size()) << text;
}

// Substitutions whose ASCII substitutes are all one ASCII byte (shifted
// ranges, as Caesar's), of up to the most ranges and of one too many, and
// ones with longer ASCII substitutes (as Atbash's space): straight on the
// bytes they give what decoding, substituting and encoding would.
TEST(Utf8Test, AsciiSubstitutionsAgreeWithCodePointsAtEveryOffset) {
    const auto shifted = [](std::u32string_view cycle, std::size_t by, ciphers::CharMap &map) {
        for (std::size_t i = 0; i < cycle.size(); ++i)
            map.set(cycle[i], cycle[(i + by) % cycle.size()]);
    };
    ciphers::CharMap caesar, caesar_and_more, mirror_with_long_space, no_change;
    for (ciphers::CharMap *map : {&caesar, &caesar_and_more}) {
        shifted(U"abcdefghijklmnopqrstuvwxyz", 3, *map);
        shifted(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 25, *map);
        shifted(U"0123456789", 7, *map);
        shifted(U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 5, *map);
    }
    caesar_and_more.set(U'\x7F', U'\0'); // a seventh range
    caesar_and_more.set(U'\0', U'\x7F');
    const std::u32string_view letters = U"abcdefghijklmnopqrstuvwxyz";
    for (std::size_t i = 0; i < letters.size(); ++i)
        mirror_with_long_space.set(letters[i], letters[letters.size() - 1 - i]);
    mirror_with_long_space.set(U' ', U'№');
    mirror_with_long_space.set(U'q', U'😀');

    for (const ciphers::CharMap *map :
         {&caesar, &caesar_and_more, &mirror_with_long_space, &no_change}) {
        const ciphers::Utf8Substitution substitution(*map);
        for (const std::string_view other : {"ж"sv, "€"sv, "😀"sv, " \x7F"sv})
            for (const std::string &text : with_one_sequence_at_every_offset(other)) {
                std::u32string code_points;
                ciphers::append_decoded(text, code_points);
                std::string expected;
                ciphers::append_encoded(map->substituted(code_points), expected);
                std::string out(4 * text.size(), '\0');
                out.resize(
                    static_cast<std::size_t>(substitution.apply(text, out.data()) - out.data()));
                ASSERT_EQ(out, expected) << text;
            }
    }
}

TEST(Utf8Test, PiecesEndBetweenSequences) {
    const std::string text = "aбв😀x"; // sequences of 1, 2, 2, 4 and 1 bytes
    const std::pair<std::size_t, std::size_t> wanted_and_boundary[] = {
        {0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 5}, {6, 9}, {9, 9}, {10, 10}, {100, 10},
    };
    for (const auto &[wanted, boundary] : wanted_and_boundary)
        EXPECT_EQ(ciphers::sequence_boundary(text, wanted), boundary) << wanted;
}

} // namespace

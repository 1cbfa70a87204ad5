// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue of ciphers: every row reachable by its identifier and its
// name, and the parts each kind of cipher must give.
#include "ciphers/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(Catalogue, RowsAreFoundByIdentifierAndName) {
    for (const ciphers::Cipher &row : ciphers::all_ciphers()) {
        EXPECT_EQ(&ciphers::cipher(row.id), &row) << row.name;
        EXPECT_EQ(ciphers::find_cipher(row.name), &row) << row.name;
    }
    EXPECT_EQ(ciphers::find_cipher("rot13"), nullptr);
}

// A cipher that goes character by character gives the substitutions its
// operations apply; the others give their operations on a message handed over.
TEST(Catalogue, EachKindOfCipherGivesItsParts) {
    for (const ciphers::Cipher &row : ciphers::all_ciphers()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.encrypt && row.decrypt);
        EXPECT_EQ(row.encrypt_substitution != nullptr, row.character_by_character);
        EXPECT_EQ(row.decrypt_substitution != nullptr, row.character_by_character);
        EXPECT_EQ(row.encrypt_reusing != nullptr, !row.character_by_character);
        EXPECT_EQ(row.decrypt_reusing != nullptr, !row.character_by_character);
    }
}

// The result of an operation in pieces cut at the given places, or nothing
// when it fails.
std::optional<std::u32string> in_pieces(ciphers::PieceOperation operation, std::u32string_view key,
                                        std::u32string_view message,
                                        const std::vector<std::size_t> &cuts) {
    const auto pieces = operation(key);
    if (!pieces)
        return std::nullopt;
    std::u32string result;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        pieces->take(message.substr(from, cut - from), result);
        from = cut;
    }
    pieces->take(message.substr(from), result);
    const std::size_t before_finish = result.size();
    if (!pieces->finish(result)) {
        EXPECT_EQ(before_finish, 0u) << "a failing operation wrote something first";
        return std::nullopt;
    }
    return result;
}

// Whatever the cuts, the pieces' results joined are the whole message's
// result: words that need ICU to lower-case, trailing spaces and line breaks,
// equal pairs, set-aside characters inside a pair and after an odd count.
TEST(Catalogue, PiecesJoinedGiveTheWholeResult) {
    const std::u32string messages[] = {
        U"Привет, Mир 2024!  \n",
        U"ΟΔΟΣ İstanbul ΣΑΣ\n\n",
        U"яя, ЯЯ «ёж» x\n",
        U"мая^\n",
        U"кл № №\n", // a pair of spaces split by pieces, set-aside characters waiting
        U"  \n \n",
        U"л,л мм\tоо😀п\n",
        U"\n",
    };
    const std::u32string keys[] = {U"Шифр\n", U"", U"zebra"};
    std::mt19937 random(3);
    for (const ciphers::Cipher &row : ciphers::all_ciphers())
        for (bool decrypt : {false, true}) {
            const ciphers::PieceOperation pieces =
                decrypt ? row.decrypt_in_pieces : row.encrypt_in_pieces;
            if (!pieces)
                continue;
            const ciphers::Operation whole = decrypt ? row.decrypt : row.encrypt;
            for (const std::u32string &key : keys)
                for (const std::u32string &message : messages) {
                    SCOPED_TRACE(std::string(row.name) + (decrypt ? " decrypt" : " encrypt"));
                    const std::optional<std::u32string> expected = whole(message, key);
                    std::vector<std::size_t> every_place;
                    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
                        EXPECT_EQ(in_pieces(pieces, key, message, {cut}), expected)
                            << "cut at " << cut;
                        every_place.push_back(cut);
                    }
                    EXPECT_EQ(in_pieces(pieces, key, message, every_place), expected)
                        << "one character at a time";
                    std::u32string longer;
                    for (int i = 0; i < 50; ++i)
                        longer += message;
                    std::vector<std::size_t> cuts;
                    for (std::size_t at = 0; at < longer.size(); at += 1 + random() % 40)
                        cuts.push_back(at);
                    EXPECT_EQ(in_pieces(pieces, key, longer, cuts), whole(longer, key));
                }
            EXPECT_EQ(in_pieces(pieces, U"123 ...", U"текст\n", {}), whole(U"текст\n", U"123 ..."))
                << "a key that fails the whole message fails the pieces";
        }
}

// A word longer than a few thousand characters goes out before it ends, so
// that a message without spaces is not held whole; what follows it must still
// lower-case as in the whole word (a final sigma looks back to a letter).
TEST(Catalogue, LongWordsInPiecesGiveTheWholeResult) {
    const std::u32string letters(9000, U'Ж'), digits(9000, U'7'), emoji(9000, U'😀'),
        sigmas(9000, U'Σ'), marks(9000, U'\u0301'), stops(9000, U'.');
    const std::u32string messages[] = {
        letters + U"Σ ΣΑΣ\n",
        digits + U"ΑΣ.Σ\n", // no letter with case before the sigmas
        U"Ab" + letters + U"İ" + letters + U"Σ" + digits + U"Σ\n",
        emoji + U"Σ" + emoji + U"AΣ\n", // no letter with case in most of the word
        sigmas + U"\n",
        // The rule looks past case-ignorable characters, both ways.
        U"A" + marks + U"Σ" + stops + U"Σ" + marks + U"b" + stops + U"Σ" + marks + U"\n",
        U"Σ" + stops + U"Σ" + letters + U"\n",
    };
    for (const ciphers::Cipher &row : ciphers::all_ciphers())
        for (const ciphers::PieceOperation pieces :
             {row.encrypt_in_pieces, row.decrypt_in_pieces}) {
            if (!pieces)
                continue;
            const bool decrypt = pieces == row.decrypt_in_pieces;
            const ciphers::Operation whole = decrypt ? row.decrypt : row.encrypt;
            for (const std::u32string &message : messages) {
                SCOPED_TRACE(std::string(row.name) + (decrypt ? " decrypt" : " encrypt"));
                std::vector<std::size_t> every_place, every_thousand;
                for (std::size_t cut = 0; cut <= message.size(); ++cut) {
                    every_place.push_back(cut);
                    if (cut % 1000 == 0)
                        every_thousand.push_back(cut);
                }
                const std::optional<std::u32string> expected = whole(message, U"ключ\n");
                EXPECT_EQ(in_pieces(pieces, U"ключ\n", message, every_place), expected);
                EXPECT_EQ(in_pieces(pieces, U"ключ\n", message, every_thousand), expected);
                EXPECT_EQ(in_pieces(pieces, U"ключ\n", message, {letters.size()}), expected)
                    << "the long word whole in one piece, what follows it in the next";
            }
        }
}

// A long run of spaces that something follows comes out a bounded share at a
// time, each take of an empty piece handing out the next, so that memory stays
// that of a piece; the shares joined are still the whole message's result.
TEST(Catalogue, LongRunsOfSpacesComeOutInShares) {
    const std::u32string run(300'000, U' ');
    const std::u32string messages[] = {
        U"а" + run + U"б\n",
        U"а" + std::u32string(100'000, U'\n') + U"Σ" + run + U"😀\n",
        run + U"а б" + run + U"\n" + run,
    };
    constexpr std::size_t piece = 8192, most_at_once = 4 * 4096 + 4 * piece;
    for (const ciphers::Cipher &row : ciphers::all_ciphers())
        for (const ciphers::PieceOperation pieces :
             {row.encrypt_in_pieces, row.decrypt_in_pieces}) {
            if (!pieces)
                continue;
            const bool decrypt = pieces == row.decrypt_in_pieces;
            const ciphers::Operation whole = decrypt ? row.decrypt : row.encrypt;
            for (const std::u32string &message : messages) {
                SCOPED_TRACE(std::string(row.name) + (decrypt ? " decrypt" : " encrypt"));
                const auto operation = pieces(U"ключ\n");
                std::u32string result, share;
                std::size_t largest_share = 0;
                for (std::size_t from = 0; from < message.size(); from += piece) {
                    share.clear();
                    operation->take(std::u32string_view(message).substr(from, piece), share);
                    while (!share.empty()) {
                        largest_share = std::max(largest_share, share.size());
                        result += share;
                        share.clear();
                        operation->take({}, share);
                    }
                }
                ASSERT_TRUE(operation->finish(result));
                EXPECT_EQ(result, whole(message, U"ключ\n"));
                EXPECT_LE(largest_share, most_at_once);
            }
        }
}

} // namespace

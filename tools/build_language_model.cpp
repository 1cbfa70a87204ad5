// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Not part of the program: counts the letters, the members of Vigenère's
// symbol cycle, the quadgrams of a language in UTF-8 texts (with the space as
// a symbol, and of the letters alone), and how digits follow each other, and
// writes them as the C++ include file that analysis/language_model.cpp
// compiles in.
//
//   build_language_model ru|en "SOURCE DESCRIPTION" FILE... > analysis/data/russian.inc
//
// tools/build-language-model runs it on the Debian fortune packages. Each text
// is lower-cased as the engines do (ciphers::lower_case); within a language's
// stream every run of characters that are not its letters counts as one space.
#include "ciphers/alphabets.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ciphers::alphabets::vigenere_symbol_cycle;

// The fortunes of a file: entries between lines holding only "%".
std::vector<std::u32string> entries(const std::u32string &file) {
    std::vector<std::u32string> result(1);
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find(U'\n', start);
        if (end == std::u32string::npos)
            end = file.size();
        const std::u32string_view line(file.data() + start, end - start);
        if (line == U"%")
            result.emplace_back();
        else
            result.back().append(line).push_back(U'\n');
        start = end + 1;
    }
    return result;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4 || (std::string(argv[1]) != "ru" && std::string(argv[1]) != "en")) {
        std::cerr << "usage: build_language_model ru|en SOURCE-DESCRIPTION FILE...\n";
        return 2;
    }
    const bool russian = std::string(argv[1]) == "ru";
    const std::u32string_view letters =
        russian ? ciphers::alphabets::russian_lower : ciphers::alphabets::latin_lower;
    const int space = static_cast<int>(letters.size());

    std::vector<long long> letter_counts(letters.size() + 1, 0);
    std::vector<long long> cycle_counts(vigenere_symbol_cycle.size(), 0);
    std::map<std::u32string, long long> quadgrams, letter_quadgrams;
    // By digit pair: '_' before a number's first digit and after its last.
    std::map<std::u32string, long long> digit_pairs;

    for (int f = 3; f < argc; ++f) {
        std::ifstream in(argv[f], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[f] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        for (const std::u32string &entry :
             entries(ciphers::decoded_leniently(bytes.str(), ciphers::IllFormed::replace))) {
            const std::u32string lower = ciphers::lower_case(entry);
            // The symbol cycle, white space runs taken as one space as a
            // prepared message has them.
            bool after_space = true;
            for (char32_t c : lower) {
                const bool white = c == U' ' || c == U'\n' || c == U'\t';
                if (white) {
                    if (!after_space)
                        ++cycle_counts[0];
                    after_space = true;
                    continue;
                }
                after_space = false;
                const auto at = vigenere_symbol_cycle.find(c);
                if (at != std::u32string_view::npos)
                    ++cycle_counts[at];
            }
            // The letter stream: letters, and one space for each run of anything else.
            std::u32string stream = U" ";
            for (char32_t c : lower) {
                const auto at = letters.find(c);
                if (at != std::u32string_view::npos)
                    stream.push_back(c);
                else if (stream.back() != U' ')
                    stream.push_back(U' ');
            }
            if (stream.back() != U' ')
                stream.push_back(U' ');
            if (stream.size() < 3)
                continue;
            for (char32_t c : stream.substr(1)) {
                const auto at = letters.find(c);
                ++letter_counts[at == std::u32string_view::npos ? static_cast<std::size_t>(space)
                                                                : at];
            }
            for (std::size_t i = 0; i + 4 <= stream.size(); ++i)
                ++quadgrams[stream.substr(i, 4)];
            // The letters alone, as a text written without spaces has them.
            std::u32string letters_only = stream;
            std::erase(letters_only, U' ');
            for (std::size_t i = 0; i + 4 <= letters_only.size(); ++i)
                ++letter_quadgrams[letters_only.substr(i, 4)];
            // The digits: each run of them is a number between two '_'.
            char32_t before = U'_';
            for (char32_t c : lower + U" ") {
                const bool digit = c >= U'0' && c <= U'9';
                if (digit || before != U'_')
                    ++digit_pairs[std::u32string{before, digit ? c : U'_'}];
                before = digit ? c : U'_';
            }
        }
    }

    // Raw string pieces, each well below the 64 KiB a compiler must accept.
    std::string out = "// Generated by tools/build-language-model: do not edit.\n// Source: " +
                      std::string(argv[2]) +
                      "\n// Sections: [letters] symbol count ('_' is the space), [cycle] code point"
                      " count,\n// [quadgrams] and [letter quadgrams] (of the letters alone) four"
                      " symbols, then their\n// count, [digits] two digits ('_' before and after"
                      " a number), then their count.\n";
    std::string piece;
    const auto flush = [&] {
        out += "R\"(" + piece + ")\",\n";
        piece.clear();
    };
    const auto line = [&](const std::string &text) {
        if (piece.size() + text.size() > 60000)
            flush();
        piece += text;
    };
    const auto symbol_text = [&](char32_t c) {
        return c == U' ' ? std::string("_") : ciphers::encoded({&c, 1});
    };
    line("[letters]\n");
    for (std::size_t i = 0; i < letter_counts.size(); ++i)
        line(symbol_text(i < letters.size() ? letters[i] : U' ') + " " +
             std::to_string(letter_counts[i]) + "\n");
    line("[cycle]\n");
    for (std::size_t i = 0; i < vigenere_symbol_cycle.size(); ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(vigenere_symbol_cycle[i]));
        line(std::string(hex) + " " + std::to_string(cycle_counts[i]) + "\n");
    }
    // The count follows the symbols directly: a quadgram is never split
    // from its count, and no line reads as a word of its own.
    const auto grams = [&](const char *section, const std::map<std::u32string, long long> &counts) {
        line(section);
        for (const auto &[gram, count] : counts) {
            std::string text;
            for (char32_t c : gram)
                text += symbol_text(c);
            line(text + std::to_string(count) + "\n");
        }
    };
    grams("[quadgrams]\n", quadgrams);
    grams("[letter quadgrams]\n", letter_quadgrams);
    line("[digits]\n");
    for (const auto &[pair, count] : digit_pairs)
        line(ciphers::encoded(pair) + " " + std::to_string(count) + "\n");
    flush();
    std::cout << out;
    return 0;
}

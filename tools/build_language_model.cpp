// Not part of the program: counts the letters, the members of Vigenère's
// symbol cycle and the quadgrams of a language in UTF-8 texts and writes them
// as the C++ include file that analysis/language_model.cpp compiles in.
//
//   build_language_model ru|en "SOURCE DESCRIPTION" FILE... > analysis/data/russian.inc
//
// tools/build-language-model runs it on the Debian fortune packages. Each text
// is lower-cased as the engines do (ciphers::lower_case); within a language's
// stream every run of characters that are not its letters counts as one space.
#include "ciphers/alphabets.h"
#include "ciphers/text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 26 members of Vigenère's symbol cycle (ciphers/vigenere.cpp).
constexpr std::u32string_view symbol_cycle = U" !\"#$%(),-.:;?@\\0123456789";

// Lenient UTF-8 decoding: an ill-formed byte becomes U+FFFD.
std::u32string decoded(const std::string &bytes) {
    std::u32string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
            text.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        text.push_back(ok ? c : 0xFFFD);
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
    return text;
}

std::string encoded(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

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
    std::vector<long long> cycle_counts(symbol_cycle.size(), 0);
    std::map<std::u32string, long long> quadgrams;

    for (int f = 3; f < argc; ++f) {
        std::ifstream in(argv[f], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[f] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        for (const std::u32string &entry : entries(decoded(bytes.str()))) {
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
                const auto at = symbol_cycle.find(c);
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
        }
    }

    // Raw string pieces, each well below the 64 KiB a compiler must accept.
    std::string out = "// Generated by tools/build-language-model: do not edit.\n// Source: " +
                      std::string(argv[2]) +
                      "\n// Sections: [letters] symbol count ('_' is the space), [cycle] code point"
                      " count,\n// [quadgrams] four symbols and their count.\n";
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
        return c == U' ' ? std::string("_") : encoded({&c, 1});
    };
    line("[letters]\n");
    for (std::size_t i = 0; i < letter_counts.size(); ++i)
        line(symbol_text(i < letters.size() ? letters[i] : U' ') + " " +
             std::to_string(letter_counts[i]) + "\n");
    line("[cycle]\n");
    for (std::size_t i = 0; i < symbol_cycle.size(); ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(symbol_cycle[i]));
        line(std::string(hex) + " " + std::to_string(cycle_counts[i]) + "\n");
    }
    line("[quadgrams]\n");
    for (const auto &[gram, count] : quadgrams) {
        std::string text;
        for (char32_t c : gram)
            text += symbol_text(c);
        line(text + " " + std::to_string(count) + "\n");
    }
    flush();
    std::cout << out;
    return 0;
}

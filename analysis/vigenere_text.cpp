// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vigenere_text.h"

#include "ciphers/alphabets.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace analysis {

using namespace shift_streams;

namespace {

constexpr std::u32string_view symbol_cycle = ciphers::alphabets::vigenere_symbol_cycle;

// The index of coincidence and Kasiski's repeats look at the text's first
// places only: on more, the key length stands out no better, only slower.
constexpr std::size_t length_search_places = 50'000;

constexpr std::size_t longest_key = 40;

// A key gets at least this many places a letter: fewer, and it fits noise
// (see vigenere_crack.cpp).
constexpr std::size_t least_places_per_key_letter = 6;

// A text of up to this many places has every key length tried: on short
// texts the index of coincidence and Kasiski's repeats often miss the length,
// and trying them all is quick.
constexpr std::size_t every_length_below = 2000;

} // namespace

double index_of_coincidence(const VigenereText &text, std::size_t length) {
    std::vector<std::array<int, 96>> counts(length, std::array<int, 96>{});
    const std::size_t places = std::min(text.group.size(), length_search_places);
    for (std::size_t k = 0; k < places; ++k)
        ++counts[k % length][text.group[k] * 32u + text.index[k]];
    double pairs_alike = 0, pairs = 0;
    for (const auto &column : counts) {
        double size = 0;
        for (int c : column) {
            pairs_alike += static_cast<double>(c) * (c - 1);
            size += c;
        }
        pairs += size * (size - 1);
    }
    return pairs > 0 ? pairs_alike / pairs : 0;
}

namespace {

// Kasiski: for each key length, how many distances between repeated
// trigrams it divides.
std::vector<int> kasiski_support(const VigenereText &text, std::size_t longest) {
    std::vector<int> support(longest + 1, 0);
    std::unordered_map<std::uint32_t, std::size_t> last_seen;
    const std::size_t places = std::min(text.group.size(), length_search_places);
    for (std::size_t k = 0; k + 3 <= places; ++k) {
        std::uint32_t code = 0;
        for (std::size_t i = k; i < k + 3; ++i)
            code = code * 128 + text.group[i] * 40u + text.index[i];
        const auto [it, fresh] = last_seen.try_emplace(code, k);
        if (!fresh) {
            const std::size_t distance = k - it->second;
            for (std::size_t length = 1; length <= longest; ++length)
                support[length] += distance % length == 0;
            it->second = k;
        }
    }
    return support;
}

} // namespace

std::size_t longest_key_tried(const VigenereText &text) {
    return std::clamp<std::size_t>(text.group.size() / least_places_per_key_letter, 1, longest_key);
}

bool tries_every_length(const VigenereText &text) {
    return text.group.size() <= every_length_below;
}

VigenereText read_vigenere_text(std::u32string_view text) {
    VigenereText v;
    for (char32_t c : text) {
        const int place = static_cast<int>(v.group.size());
        if (const int r = lower_letter_index(Language::russian, c); r != not_a_letter) {
            v.group.push_back(0);
            v.index.push_back(static_cast<std::uint8_t>(r));
            v.streams.add_russian(r, place);
        } else if (const int l = lower_letter_index(Language::english, c); l != not_a_letter) {
            v.group.push_back(1);
            v.index.push_back(static_cast<std::uint8_t>(l));
            v.streams.add_latin(l, place);
        } else {
            if (const auto s = symbol_cycle.find(c); s != std::u32string_view::npos) {
                v.group.push_back(2);
                v.index.push_back(static_cast<std::uint8_t>(s));
            }
            v.streams.add_other();
        }
    }
    v.streams.finish();
    return v;
}

std::u32string_view first_places(std::u32string_view cipher_text, std::size_t places) {
    std::size_t seen = 0, cut = 0;
    for (; cut < cipher_text.size() && seen < places; ++cut) {
        const char32_t c = cipher_text[cut];
        seen += lower_letter_index(Language::russian, c) != not_a_letter ||
                lower_letter_index(Language::english, c) != not_a_letter ||
                symbol_cycle.find(c) != std::u32string_view::npos;
    }
    return cipher_text.substr(0, cut);
}

std::vector<bool> candidate_lengths(const VigenereText &text, std::size_t longest) {
    if (tries_every_length(text))
        return std::vector<bool>(longest + 1, true);
    std::vector<std::pair<double, std::size_t>> by_coincidence;
    for (std::size_t length = 1; length <= longest; ++length)
        by_coincidence.emplace_back(index_of_coincidence(text, length), length);
    std::stable_sort(by_coincidence.begin(), by_coincidence.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    const std::vector<int> kasiski = kasiski_support(text, longest);
    std::vector<std::size_t> by_repeats(longest);
    std::iota(by_repeats.begin(), by_repeats.end(), 1);
    std::stable_sort(by_repeats.begin(), by_repeats.end(), [&](std::size_t a, std::size_t b) {
        return kasiski[a] * static_cast<double>(a) > kasiski[b] * static_cast<double>(b);
    });
    std::vector<bool> wanted(longest + 1, false);
    const auto want = [&](std::size_t length) {
        for (std::size_t d = 1; d <= length; ++d)
            if (length % d == 0)
                wanted[d] = true;
    };
    for (std::size_t i = 0; i < std::min<std::size_t>(5, by_coincidence.size()); ++i)
        want(by_coincidence[i].second);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, by_repeats.size()); ++i)
        if (kasiski[by_repeats[i]] > 0)
            want(by_repeats[i]);
    return wanted;
}

} // namespace analysis

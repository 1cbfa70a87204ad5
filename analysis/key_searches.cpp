// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/key_searches.h"

#include "analysis/caesar_crack.h"
#include "analysis/grid_ciphers.h"
#include "analysis/grid_decryption.h"
#include "analysis/grid_search.h"
#include "analysis/vigenere_crack.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace analysis {
namespace {

using ciphers::CipherId;

// From this many grid characters on, a grid search that has not found its
// key by its own budget of annealing runs (ten times as many as usually find
// it, 30 on 600 characters) goes on, within the time limit, up to the most
// runs any search makes: a run finds the key by chance, and on some texts
// the chance is small (a Russian text of 600 characters failed its 30 runs
// where another seed's found the key). The best wrong grids read far below
// what a key needs on such texts (at most 0.50 on 400 characters against the
// 0.60 needed; see grid_search.cpp), so more runs do not let them through.
constexpr std::size_t long_grid_text = 400;
constexpr std::size_t most_annealing_runs = 200;

template <CipherId id>
CrackReport search_grid(std::u32string_view cipher_text, const CrackOptions &options) {
    GridSearchSettings settings;
    if (length_in(CountUnit::grid_characters, id, cipher_text, long_grid_text) >= long_grid_text)
        settings.max_runs = most_annealing_runs;
    return crack_grid_cipher(grid_cipher(id), cipher_text, options, settings);
}

// Each search's least lengths are its own (the grid searches try the words
// of the lists from the first, and the grids of every code word from the
// second); the table shows them.
constexpr std::array<KeySearch, ciphers::cipher_count> key_searches{{
    {.cipher = CipherId::caesar,
     .search = crack_caesar,
     .name = "Caesar",
     .unit = CountUnit::letters,
     .least_length = caesar_least_letters,
     .least_length_for_unlisted_key = caesar_least_letters,
     .usual_length = 30,
     .reads_word_lists = false,
     .time_limited = false},
    {.cipher = CipherId::atbash,
     .search = nullptr,
     .name = "Atbash",
     .unit = CountUnit::letters,
     .least_length = 0,
     .least_length_for_unlisted_key = 0,
     .usual_length = 0,
     .reads_word_lists = false,
     .time_limited = false},
    {.cipher = CipherId::vigenere,
     .search = crack_vigenere,
     .name = "Vigenère",
     .unit = CountUnit::letters,
     .least_length = vigenere_least_letters,
     .least_length_for_unlisted_key = vigenere_least_letters,
     .usual_length = 200,
     .reads_word_lists = false,
     .time_limited = false},
    {.cipher = CipherId::playfair,
     .search = search_grid<CipherId::playfair>,
     .name = "Playfair",
     .unit = CountUnit::grid_characters,
     .least_length = grid_least_length,
     .least_length_for_unlisted_key = grid_least_length_for_unlisted_key,
     .usual_length = 300,
     .reads_word_lists = true,
     .time_limited = true},
    {.cipher = CipherId::polybius,
     .search = search_grid<CipherId::polybius>,
     .name = "Polybius",
     .unit = CountUnit::grid_characters,
     .least_length = grid_least_length,
     .least_length_for_unlisted_key = grid_least_length_for_unlisted_key,
     .usual_length = 300,
     .reads_word_lists = true,
     .time_limited = true},
}};

static_assert(ciphers::a_row_per_cipher(key_searches, &KeySearch::cipher));

} // namespace

std::span<const KeySearch> all_key_searches() {
    return key_searches;
}

std::size_t length_in(CountUnit unit, ciphers::CipherId cipher, std::u32string_view text,
                      std::size_t enough) {
    constexpr std::size_t piece = 4096;
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size() && length < enough; at += piece) {
        const std::u32string_view part = text.substr(at, piece);
        if (unit == CountUnit::grid_characters)
            length += grid_symbols_of(grid_cipher(cipher), part).size();
        else
            length +=
                static_cast<std::size_t>(std::count_if(part.begin(), part.end(), [](char32_t c) {
                    return letter_index(Language::russian, c) != not_a_letter ||
                           letter_index(Language::english, c) != not_a_letter;
                }));
    }
    return length;
}

const KeySearch &key_search(ciphers::CipherId cipher) {
    const auto index = static_cast<std::size_t>(cipher);
    if (index >= key_searches.size() || key_searches[index].cipher != cipher)
        throw std::out_of_range("analysis::key_search: no row for this cipher");
    return key_searches[index];
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/key_searches.h"

#include "analysis/caesar_crack.h"
#include "analysis/grid_ciphers.h"
#include "analysis/grid_search.h"
#include "analysis/vigenere_crack.h"

#include <array>
#include <stdexcept>

namespace analysis {
namespace {

using ciphers::CipherId;

template <CipherId id>
CrackReport search_grid(std::u32string_view cipher_text, const CrackOptions &options) {
    return crack_grid_cipher(grid_cipher(id), cipher_text, options, {});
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

const KeySearch &key_search(ciphers::CipherId cipher) {
    const auto index = static_cast<std::size_t>(cipher);
    if (index >= key_searches.size() || key_searches[index].cipher != cipher)
        throw std::out_of_range("analysis::key_search: no row for this cipher");
    return key_searches[index];
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tables/letter_frequencies.h"

#include "analysis/language_model.h"
#include "ciphers/text.h"

#include <numeric>

namespace tables {
namespace {

using analysis::Language;
using analysis::LanguageModel;

// The text's count of each letter of the model's language.
std::vector<std::size_t> letter_counts(const LanguageModel &model, std::u32string_view lower) {
    std::vector<std::size_t> counts(static_cast<std::size_t>(model.letter_count()));
    for (char32_t c : lower) {
        const int symbol = model.symbol_of(c);
        if (symbol != LanguageModel::not_a_symbol && symbol != model.space())
            ++counts[static_cast<std::size_t>(symbol)];
    }
    return counts;
}

std::size_t total(const std::vector<std::size_t> &counts) {
    return std::accumulate(counts.begin(), counts.end(), std::size_t{0});
}

// The model's letter frequencies without the space, summing to 1.
std::vector<double> model_shares(const LanguageModel &model) {
    const auto all = model.letter_frequencies();
    std::vector<double> shares(all.begin(), all.begin() + model.letter_count());
    const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double &share : shares)
        share /= sum;
    return shares;
}

} // namespace

std::optional<LetterFrequencies> letter_frequencies(std::u32string_view text) {
    const std::u32string lower = ciphers::lower_case(text);
    const LanguageModel &russian = analysis::language_model(Language::russian);
    const LanguageModel &english = analysis::language_model(Language::english);
    std::vector<std::size_t> russian_counts = letter_counts(russian, lower);
    std::vector<std::size_t> english_counts = letter_counts(english, lower);
    const bool is_russian = total(russian_counts) >= total(english_counts);
    const LanguageModel &model = is_russian ? russian : english;
    const std::vector<std::size_t> &counts = is_russian ? russian_counts : english_counts;
    const std::size_t letter_count = total(counts);
    if (letter_count == 0)
        return std::nullopt;

    LetterFrequencies frequencies{
        model.language(), std::u32string(model.letters()), {}, model_shares(model), letter_count};
    for (std::size_t count : counts)
        frequencies.text.push_back(static_cast<double>(count) / static_cast<double>(letter_count));
    return frequencies;
}

} // namespace tables

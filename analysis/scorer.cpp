// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/scorer.h"

#include "ciphers/text.h"

namespace analysis {

std::vector<std::uint8_t> symbol_stream(const LanguageModel &model,
                                        std::u32string_view lower_text) {
    if (model.spacing() == Spacing::letters_only) {
        std::vector<std::uint8_t> letters;
        letters.reserve(lower_text.size());
        for (char32_t c : lower_text)
            if (const int symbol = lower_letter_index(model.language(), c); symbol != not_a_letter)
                letters.push_back(static_cast<std::uint8_t>(symbol));
        return letters;
    }
    const auto space = static_cast<std::uint8_t>(model.space());
    std::vector<std::uint8_t> stream{space};
    stream.reserve(lower_text.size() + 2);
    for (char32_t c : lower_text) {
        const int symbol = model.symbol_of(c);
        if (symbol != LanguageModel::not_a_symbol && symbol != model.space())
            stream.push_back(static_cast<std::uint8_t>(symbol));
        else if (stream.back() != space)
            stream.push_back(space);
    }
    if (stream.back() != space)
        stream.push_back(space);
    return stream;
}

double quadgram_score(const LanguageModel &model, std::span<const std::uint8_t> stream) {
    double score = 0;
    for (std::size_t i = 0; i + 4 <= stream.size(); ++i)
        score += model.quadgram(stream[i], stream[i + 1], stream[i + 2], stream[i + 3]);
    return score;
}

LanguageFit fit_to_language(const LanguageModel &model, std::u32string_view lower_text) {
    LanguageFit fit;
    const std::vector<std::uint8_t> stream = symbol_stream(model, lower_text);
    for (std::uint8_t s : stream)
        fit.letters += s != model.space();
    if (fit.letters == 0)
        return fit;
    fit.score = quadgram_score(model, stream);
    fit.quadgrams = stream.size() >= 4 ? stream.size() - 3 : 0;
    fit.likeness = model.likeness(fit.score, fit.quadgrams);
    return fit;
}

double TextFit::likeness() const {
    const std::size_t all = letters();
    if (all == 0)
        return 0;
    return (russian.likeness * static_cast<double>(russian.letters) +
            english.likeness * static_cast<double>(english.letters)) /
           static_cast<double>(all);
}

TextFit fit_to_languages(std::u32string_view text) {
    const std::u32string lower = ciphers::lower_case(text);
    return {fit_to_language(language_model(Language::russian), lower),
            fit_to_language(language_model(Language::english), lower)};
}

double score_text(std::u32string_view text) {
    return fit_to_languages(text).score();
}

} // namespace analysis

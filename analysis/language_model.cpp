// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/language_model.h"

#include "analysis/linked_models.h"
#include "analysis/model_images.h"

#include "ciphers/alphabets.h"

#include <stdexcept>

namespace analysis {

int LanguageModel::symbol_of(char32_t lower) const {
    return lower == U' ' ? space() : lower_letter_index(language_, lower);
}

char32_t LanguageModel::character_of(int symbol) const {
    return symbol == space() ? U' ' : letters_[static_cast<std::size_t>(symbol)];
}

double LanguageModel::likeness(double sum, std::size_t quadgrams) const {
    if (quadgrams == 0)
        return 0;
    return (sum / static_cast<double>(quadgrams) - mean_of_noise_) /
           (mean_of_text_ - mean_of_noise_);
}

LanguageModel::LanguageModel(Language language, Spacing spacing, std::span<const std::byte> image)
    : language_(language), spacing_(spacing), letters_(lower_letters(language)) {
    static_assert(not_a_symbol == not_a_letter);
    const auto n = static_cast<std::size_t>(symbol_count());
    ImageReader reader(image);
    quadgrams_ = reader.take<float>(n * n * n * n);
    floor_ = reader.take_one<float>();
    letter_frequencies_ = reader.take<double>(n);
    letter_log_frequencies_ = reader.take<double>(n - 1);
    cycle_log_frequencies_ = reader.take<double>(ciphers::alphabets::vigenere_symbol_cycle.size());
    digit_log_probabilities_ = reader.take<double>(digit_symbols * digit_symbols);
    mean_of_text_ = reader.take_one<double>();
    mean_of_noise_ = reader.take_one<double>();
    if (!reader.at_end())
        throw std::logic_error("language model image: more than a model");
}

namespace {

template <Language language, Spacing spacing> const LanguageModel &linked_model() {
    static const LanguageModel model(language, spacing, linked_language_image(language, spacing));
    return model;
}

} // namespace

const LanguageModel &language_model(Language language, Spacing spacing) {
    if (spacing == Spacing::letters_only)
        return language == Language::russian
                   ? linked_model<Language::russian, Spacing::letters_only>()
                   : linked_model<Language::english, Spacing::letters_only>();
    return language == Language::russian ? linked_model<Language::russian, Spacing::spaced>()
                                         : linked_model<Language::english, Spacing::spaced>();
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scoring a text by its fit to the languages: each language's quadgrams over
// that language's own letters, so a text that mixes Russian and English is
// scored on both and the sum compares decryptions of it.
#pragma once

#include "analysis/language.h"
#include "analysis/language_model.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace analysis {

// A text's symbols in one language: its letters (lower-case), and one space
// for each run of anything else, with a space before and after; the letters
// alone for a letters-only model.
std::vector<std::uint8_t> symbol_stream(const LanguageModel &model, std::u32string_view lower_text);

// The sum of the quadgram log-probabilities of a symbol stream.
double quadgram_score(const LanguageModel &model, std::span<const std::uint8_t> stream);

struct LanguageFit {
    double score = 0;          // sum of quadgram log-probabilities
    std::size_t letters = 0;   // the language's letters in the text
    std::size_t quadgrams = 0; // the quadgrams scored
    double likeness = 0;       // LanguageModel::likeness of the quadgrams scored
};

struct TextFit {
    LanguageFit russian, english;
    double score() const { return russian.score + english.score; } // higher is better
    std::size_t letters() const { return russian.letters + english.letters; }
    Language majority() const {
        return russian.letters >= english.letters ? Language::russian : Language::english;
    }
    // The letter-weighted likeness of both languages.
    double likeness() const;
};

LanguageFit fit_to_language(const LanguageModel &model, std::u32string_view lower_text);

// Lower-cases the text as the engines do, then scores it in both languages.
TextFit fit_to_languages(std::u32string_view text);

// The scorer: text in, one number out (higher is a better fit).
double score_text(std::u32string_view text);

} // namespace analysis

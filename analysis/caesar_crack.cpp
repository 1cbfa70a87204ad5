// Breaking Caesar: every shift of each alphabet scored on its own language's
// letters, the pairs ranked, each reported as the smallest shift that gives it.
#include "analysis/shift_crack.h"

#include "analysis/language_model.h"
#include "analysis/scorer.h"
#include "analysis/shift_streams.h"

#include <algorithm>

namespace analysis {

using namespace shift_streams;

namespace {

// The quadgram score of a stream whose letters all move back by shift.
double shifted_score(const LanguageModel &model, const LetterStream &stream, int shift) {
    const int size = model.letter_count();
    std::vector<std::uint8_t> plain(stream.symbols);
    for (std::size_t i = 0; i < plain.size(); ++i)
        if (stream.place[i] >= 0)
            plain[i] = static_cast<std::uint8_t>(modulo(plain[i] - shift, size));
    return quadgram_score(model, plain);
}

} // namespace

// --- Caesar --------------------------------------------------------------------

CrackReport crack_caesar(std::u32string_view cipher_text, const CrackOptions &options) {
    constexpr std::size_t least_letters = 8;
    const LanguageModel &russian = language_model(Language::russian);
    const LanguageModel &english = language_model(Language::english);

    LetterStream ru, en;
    add_separator(ru, static_cast<std::uint8_t>(russian.space()));
    add_separator(en, static_cast<std::uint8_t>(english.space()));
    for (char32_t c : cipher_text) {
        if (const int r = russian_index(c); r >= 0) {
            add_letter(ru, r, 0);
            add_separator(en, static_cast<std::uint8_t>(english.space()));
        } else if (const int l = latin_index(c); l >= 0) {
            add_letter(en, l, 0);
            add_separator(ru, static_cast<std::uint8_t>(russian.space()));
        } else {
            add_separator(ru, static_cast<std::uint8_t>(russian.space()));
            add_separator(en, static_cast<std::uint8_t>(english.space()));
        }
    }
    add_separator(ru, static_cast<std::uint8_t>(russian.space()));
    add_separator(en, static_cast<std::uint8_t>(english.space()));

    CrackReport report;
    const std::size_t letters = ru.letters + en.letters;
    if (letters < least_letters) {
        report.failure = too_short(least_letters, letters);
        return report;
    }

    // Each alphabet's shifts on their own; an alphabet absent from the text
    // has one shift only (0), since its shift changes nothing.
    std::vector<double> ru_scores(ru.letters ? russian_size : 1, 0.0);
    std::vector<double> en_scores(en.letters ? latin_size : 1, 0.0);
    if (ru.letters)
        for (int r = 0; r < russian_size; ++r)
            ru_scores[static_cast<std::size_t>(r)] = shifted_score(russian, ru, r);
    if (en.letters)
        for (int l = 0; l < latin_size; ++l)
            en_scores[static_cast<std::size_t>(l)] = shifted_score(english, en, l);

    struct Candidate {
        int russian_shift, latin_shift;
        double score;
    };
    std::vector<Candidate> candidates;
    for (std::size_t r = 0; r < ru_scores.size(); ++r)
        for (std::size_t l = 0; l < en_scores.size(); ++l)
            candidates.push_back(
                {static_cast<int>(r), static_cast<int>(l), ru_scores[r] + en_scores[l]});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });

    const Candidate &best = candidates.front();
    const double best_likeness =
        (likeness(russian, ru_scores[static_cast<std::size_t>(best.russian_shift)],
                  quadgram_count(ru)) *
             static_cast<double>(ru.letters) +
         likeness(english, en_scores[static_cast<std::size_t>(best.latin_shift)],
                  quadgram_count(en)) *
             static_cast<double>(en.letters)) /
        static_cast<double>(letters);
    if (best_likeness < least_likeness) {
        report.failure = not_credible("Caesar");
        return report;
    }

    const std::size_t top = std::min(std::max<std::size_t>(options.top, 1), candidates.size());
    for (std::size_t i = 0; i < top; ++i) {
        // The smallest shift that moves both alphabets so; digits carry no
        // signal, so any shift of them will do.
        int shift = 0;
        while ((ru.letters && shift % russian_size != candidates[i].russian_shift) ||
               (en.letters && shift % latin_size != candidates[i].latin_shift))
            ++shift;
        std::u32string key;
        for (char c : std::to_string(shift))
            key.push_back(static_cast<char32_t>(c));
        report.keys.push_back({key, candidates[i].score});
    }
    if (options.progress)
        options.progress(1.0);
    return report;
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The measurements the constants of reading a decryption and of the key
// searches are chosen from, taken on the calibration corpora alone (message
// catalogues that neither the language model, the benchmark nor the tests
// read; see breaking_texts.h): how real text and wrong decryptions read,
// how text is spaced and punctuated, how clearly Caesar's alphabets show
// their shift, how well Vigenère's best false keys read; or, with the
// argument `grids`, how well the grid searches' best wrong keys read (slow).
// Each section prints its quantiles and, where a rule picks it, the constant
// they give. The seed is fixed.
//
// Usage: bench_calibrate_reading [SAMPLES [grids]]   (SAMPLES per language and
// length, 400 unless given; the grid section takes a fortieth of them)
#include "analysis/caesar_crack.h"
#include "analysis/crack.h"
#include "analysis/grid_ciphers.h"
#include "analysis/grid_search.h"
#include "analysis/language_model.h"
#include "analysis/reading.h"
#include "analysis/vigenere_text.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"
#include "ciphers/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using analysis::Language;
using bench::Corpus;
using bench::field;
using bench::random_words;
using ciphers::CipherId;

constexpr std::uint64_t seed = 7;
constexpr std::size_t lengths[] = {20, 50, 100, 200, 500, 1000};

struct Calibration {
    Corpus russian = bench::russian_calibration_corpus();
    Corpus english = bench::english_calibration_corpus();
    Corpus russian_with_latin = bench::russian_with_latin_calibration_corpus();

    const Corpus &of(Language language) const {
        return language == Language::russian ? russian : english;
    }
};

const Calibration &corpora() {
    static const Calibration made;
    return made;
}

const char *name_of(Language language) {
    return language == Language::russian ? "ru" : "en";
}

// --- Quantiles ------------------------------------------------------------

double quantile(std::vector<double> values, double p) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void print_low(const char *label, const std::vector<double> &values) {
    std::printf("  %-34s n=%4zu  min %.3f  1%% %.3f  5%% %.3f  median %.3f\n", label, values.size(),
                quantile(values, 0), quantile(values, 0.01), quantile(values, 0.05),
                quantile(values, 0.5));
}

void print_high(const char *label, const std::vector<double> &values) {
    std::printf("  %-34s n=%4zu  median %.3f  95%% %.3f  99%% %.3f  max %.3f\n", label,
                values.size(), quantile(values, 0.5), quantile(values, 0.95),
                quantile(values, 0.99), quantile(values, 1));
}

// --- Texts ----------------------------------------------------------------

std::u32string decimal(long long value) {
    std::u32string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char32_t>(c));
    return text;
}

bool is_letter(char32_t c) {
    return analysis::letter_index(Language::russian, c) != analysis::not_a_letter ||
           analysis::letter_index(Language::english, c) != analysis::not_a_letter;
}

// The text's letters, lower-cased, without anything between them.
std::u32string letters_of(std::u32string_view text) {
    std::u32string letters;
    for (char32_t c : ciphers::lower_case(text))
        if (is_letter(c))
            letters.push_back(c);
    return letters;
}

std::u32string run_together(std::u32string_view text) {
    return field(letters_of(text));
}

std::u32string corpus_word(const Corpus &corpus, std::mt19937_64 &random) {
    return corpus
        .words[std::uniform_int_distribution<std::size_t>(0, corpus.words.size() - 1)(random)];
}

std::u32string sample_holding(const Corpus &corpus, std::size_t characters,
                              const std::function<bool(char32_t)> &wanted,
                              std::mt19937_64 &random) {
    for (;;) {
        std::u32string text = bench::sample(corpus, characters, random);
        if (std::any_of(text.begin(), text.end(), wanted))
            return text;
    }
}

// --- 1. How real text and wrong decryptions read ----------------------------

struct Likeness {
    std::vector<double> real_100_plus;
    std::map<std::size_t, std::vector<double>> real, wrong; // by length
};

// The likeness of real text, spaced and run together, by length.
void real_text(int samples, Likeness &pooled) {
    std::printf("\n1. Likeness of real text (model units; 0 = the language's noise, 1 = its own "
                "texts)\n");
    for (Language language : {Language::russian, Language::english})
        for (bool spaced : {true, false})
            for (std::size_t length : lengths) {
                std::mt19937_64 random(seed + length);
                std::vector<double> likeness;
                for (int i = 0; i < samples; ++i) {
                    const std::u32string text =
                        bench::sample(corpora().of(language), length, random);
                    likeness.push_back(
                        analysis::reading_of(spaced ? text : run_together(text)).likeness);
                }
                pooled.real[length].insert(pooled.real[length].end(), likeness.begin(),
                                           likeness.end());
                if (length >= 100)
                    pooled.real_100_plus.insert(pooled.real_100_plus.end(), likeness.begin(),
                                                likeness.end());
                char label[64];
                std::snprintf(label, sizeof label, "%s %s, %zu chars", name_of(language),
                              spaced ? "spaced" : "letters only", length);
                print_low(label, likeness);
            }
}

// The best likeness of a Caesar decryption with a wrong shift within the alphabet.
double best_wrong_shift(std::u32string_view plain, Language language) {
    const int size = static_cast<int>(analysis::lower_letters(language).size());
    double best = -1e9;
    for (int shift = 1; shift < size; ++shift)
        best = std::max(best,
                        analysis::reading_of_key(CipherId::caesar, plain, decimal(shift)).likeness);
    return best;
}

// The likeness of wrong decryptions and of texts that are no language: random
// letters in words, the cipher texts of the keyed ciphers, their decryptions
// with a wrong key (random letters, or a shift), and the best wrong Caesar shift.
void wrong_texts(int samples, Likeness &pooled) {
    std::printf("\n2. Likeness of texts that are no decryption (model units)\n");
    for (std::size_t length : lengths) {
        std::map<std::string, std::vector<double>> kinds;
        for (Language language : {Language::russian, Language::english}) {
            std::mt19937_64 random(seed + 100 + length);
            const Corpus &corpus = corpora().of(language);
            for (int i = 0; i < samples; ++i) {
                kinds["random letters"].push_back(
                    analysis::reading_of(random_words(language, length, random)).likeness);
                const std::u32string text = bench::sample(corpus, length, random);
                kinds["best wrong Caesar shift"].push_back(best_wrong_shift(text, language));
                for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
                    if (cipher.key == ciphers::KeyKind::none || cipher.id == CipherId::caesar)
                        continue;
                    const std::u32string key = field(corpus_word(corpus, random));
                    const std::u32string wrong = bench::random_letters(language, 3, 12, random);
                    const std::u32string encrypted = field(*cipher.encrypt(text, key));
                    // The Playfair grid holds Russian letters only: English ones stay.
                    if (cipher.id == CipherId::playfair && language == Language::english)
                        continue;
                    const std::string name(cipher.name);
                    kinds[name + " cipher text"].push_back(
                        analysis::reading_of(encrypted).likeness);
                    if (letters_of(cipher.decrypt(encrypted, field(wrong)).value_or(U"")) !=
                        letters_of(text))
                        kinds[name + ", wrong key"].push_back(
                            analysis::reading_of_key(cipher.id, encrypted, wrong).likeness);
                }
            }
        }
        std::printf(" %zu characters (ru and en):\n", length);
        std::vector<double> all;
        for (const auto &[kind, values] : kinds) {
            print_high(kind.c_str(), values);
            all.insert(all.end(), values.begin(), values.end());
        }
        print_high("all of them", all);
        pooled.wrong[length] = all;
    }
}

double share_of(const std::vector<double> &values, const std::function<bool(double)> &wanted) {
    return 100.0 * static_cast<double>(std::count_if(values.begin(), values.end(), wanted)) /
           static_cast<double>(values.size());
}

// The curve's middle is the credible threshold: where it errs at each length
// (real texts below it, wrong ones above). From 100 characters on every
// threshold tried separates them; on 20 characters, the shortest searched,
// the lowest one at which at most 0.2 % of the wrong texts read as credible
// is taken: a search reports the best of many keys, and its exit 0 on a wrong
// text is allowed in 1 % at most.
double half_way_from_errors(const Likeness &pooled) {
    std::printf("\n3. Errors of a credible threshold at likeness t: real texts below t / wrong "
                "texts above t, in %%\n   t    ");
    for (std::size_t length : lengths)
        std::printf(" %13zu", length);
    std::printf("\n");
    double best = 0;
    for (int step = 0; step <= 8; ++step) {
        const double t = 0.36 + 0.04 * step;
        std::printf("   %.2f", t);
        for (std::size_t length : lengths) {
            const double real = share_of(pooled.real.at(length), [t](double l) { return l < t; });
            const double wrong =
                share_of(pooled.wrong.at(length), [t](double l) { return l >= t; });
            std::printf("  %5.2f / %5.2f", real, wrong);
            if (length == 20 && wrong <= 0.2 && best == 0)
                best = t;
        }
        std::printf("\n");
    }
    std::printf("   -> half_way %.2f\n", best);
    return best;
}

// The curve's width: the shares of real texts of 100+ characters that read
// above 80 % and of wrong ones below 30 %, the goals, for widths around it;
// any width that keeps both at 99.9 % will do: the steeper, the nearer to
// 100 % real text reads.
void width_table(const Likeness &pooled, double half_way) {
    std::vector<double> wrong_100_plus;
    for (const auto &[length, values] : pooled.wrong)
        if (length >= 100)
            wrong_100_plus.insert(wrong_100_plus.end(), values.begin(), values.end());
    std::printf("\n4. The curve's width, 50 %% at %.2f: real texts of 100+ characters (1 %% "
                "quantile %.3f, lowest %.3f) above 80 %% / wrong ones (99 %% quantile %.3f, "
                "highest %.3f) below 30 %%\n",
                half_way, quantile(pooled.real_100_plus, 0.01), quantile(pooled.real_100_plus, 0),
                quantile(wrong_100_plus, 0.99), quantile(wrong_100_plus, 1));
    double narrowest = 0, widest = 0;
    for (int step = 0; step <= 7; ++step) {
        const double width = 0.06 + 0.02 * step;
        const auto percent = [=](double likeness) {
            return 100 / (1 + std::exp(-(likeness - half_way) / width));
        };
        const double real =
            share_of(pooled.real_100_plus, [&](double l) { return percent(l) > 80; });
        const double wrong = share_of(wrong_100_plus, [&](double l) { return percent(l) < 30; });
        std::printf("   width %.2f: %6.2f %% / %6.2f %%; a median real text (%.3f) reads %.1f %%\n",
                    width, real, wrong, quantile(pooled.real_100_plus, 0.5),
                    percent(quantile(pooled.real_100_plus, 0.5)));
        if (real >= 99.9 && wrong >= 99.9) {
            narrowest = narrowest == 0 ? width : narrowest;
            widest = width;
        }
    }
    std::printf("   -> widths from %.2f to %.2f keep both at 99.9 %%\n", narrowest, widest);
}

// --- 4. Spacing and symbols -------------------------------------------------

void spacing_and_symbols(int samples) {
    std::printf("\n5. Mean letters per run of letters in real spaced text (letters-only above "
                "longest_mean_word), and the share of other characters (numbers counted once)\n");
    for (Language language : {Language::russian, Language::english})
        for (std::size_t length : lengths) {
            std::mt19937_64 random(seed + 200 + length);
            std::vector<double> mean_run, others_share;
            for (int i = 0; i < samples; ++i) {
                const std::u32string text = bench::sample(corpora().of(language), length, random);
                std::size_t letters = 0, runs = 0, others = 0;
                char32_t previous = U' ';
                for (char32_t c : ciphers::lower_case(text)) {
                    const bool letter = is_letter(c);
                    const bool digit = c >= U'0' && c <= U'9';
                    const bool previous_digit = previous >= U'0' && previous <= U'9';
                    runs += letter && !is_letter(previous);
                    letters += letter;
                    others += !letter && !(digit && previous_digit) && c != U' ' && c != U'\n';
                    previous = c;
                }
                if (runs > 0)
                    mean_run.push_back(static_cast<double>(letters) / static_cast<double>(runs));
                others_share.push_back(
                    static_cast<double>(others) /
                    static_cast<double>(std::max<std::size_t>(letters + others, 1)));
            }
            char label[64];
            std::snprintf(label, sizeof label, "%s %zu chars: letters per run", name_of(language),
                          length);
            print_high(label, mean_run);
            std::snprintf(label, sizeof label, "%s %zu chars: share of others", name_of(language),
                          length);
            print_high(label, others_share);
        }
}

// --- 5. Caesar's clear margins ----------------------------------------------

struct MarginTrial {
    double margin;
    bool reads, right;
};

void print_margins(const char *what, const std::vector<MarginTrial> &trials,
                   std::initializer_list<double> thresholds) {
    const auto wrong =
        std::count_if(trials.begin(), trials.end(), [](const MarginTrial &t) { return !t.right; });
    std::vector<double> wrong_margins;
    for (const MarginTrial &t : trials)
        if (!t.right)
            wrong_margins.push_back(t.margin);
    std::printf(" %s: %zu windows, own best shift wrong in %ld\n", what, trials.size(),
                static_cast<long>(wrong));
    if (!wrong_margins.empty())
        print_high("margins of the wrong best shifts", wrong_margins);
    double chosen = 0;
    for (double threshold : thresholds) {
        long taken = 0, taken_wrong = 0;
        for (const MarginTrial &t : trials)
            if (t.margin >= threshold && t.reads) {
                ++taken;
                taken_wrong += !t.right;
            }
        std::printf("   lead >= %5.1f: taken %5ld, wrong among them %ld (%.2f %%)\n", threshold,
                    taken, taken_wrong, taken ? 100.0 * taken_wrong / taken : 0.0);
        if (taken > 0 && taken_wrong == 0 && chosen == 0)
            chosen = threshold;
    }
    std::printf("   -> the smallest lead with no wrong shift taken: %.1f\n", chosen);
}

void caesar_margins(int samples) {
    std::printf("\n6. Caesar: how clearly an alphabet's own characters show its shift\n");
    std::mt19937_64 random(seed + 300);
    const auto latin = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    };
    const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    std::vector<MarginTrial> latin_trials, digit_trials;
    for (int i = 0; i < samples * 5; ++i) {
        const std::u32string text =
            sample_holding(corpora().russian_with_latin, 200, latin, random);
        const int shift = std::uniform_int_distribution<int>(1, 4289)(random);
        const std::u32string encrypted =
            *ciphers::cipher(CipherId::caesar).encrypt(text, field(decimal(shift)));
        const analysis::ShiftEvidence evidence = analysis::caesar_evidence(encrypted).latin;
        latin_trials.push_back({evidence.margin, evidence.reads, evidence.best == shift % 26});
    }
    print_margins("Latin letters in Russian text, 200 characters", latin_trials,
                  {20, 30, 40, 50, 60, 70, 80, 100});
    for (Language language : {Language::russian, Language::english})
        for (std::size_t length : {20, 200}) {
            for (int i = 0; i < samples; ++i) {
                const std::u32string text =
                    sample_holding(corpora().of(language), length, digit, random);
                const int shift = std::uniform_int_distribution<int>(1, 4289)(random);
                const std::u32string encrypted =
                    *ciphers::cipher(CipherId::caesar).encrypt(text, field(decimal(shift)));
                const analysis::ShiftEvidence evidence =
                    analysis::caesar_evidence(encrypted).digits;
                digit_trials.push_back({evidence.margin, true, evidence.best == shift % 10});
            }
        }
    print_margins("digits, ru and en windows of 20 and 200 characters holding one", digit_trials,
                  {2, 3, 4, 5, 6, 7, 8, 10});
}

// --- 6. Vigenère's false keys -----------------------------------------------

// The bucket of places per key letter a key falls in.
std::string bucket_of(double places_per_letter) {
    if (places_per_letter < 8)
        return "6-8";
    if (places_per_letter < 11)
        return "8-11";
    if (places_per_letter < 16)
        return "11-16";
    return "16+";
}

void vigenere_keys(int samples) {
    std::printf("\n7. Vigenère: the best key of a search on texts that are no Vigenère cipher "
                "text (Atbash, Polybius; 50-1000 characters), in percent, by places per key "
                "letter; and the share of the cycle's members that are spaces in real text\n");
    std::map<std::string, std::vector<double>> false_keys, right_keys;
    std::vector<double> space_share;
    std::mt19937_64 random(seed + 400);
    for (int i = 0; i < samples; ++i)
        for (Language language : {Language::russian, Language::english}) {
            const Corpus &corpus = corpora().of(language);
            const auto length = std::uniform_int_distribution<std::size_t>(50, 1000)(random);
            const std::u32string text = bench::sample(corpus, length, random);
            const analysis::VigenereText plain = analysis::read_vigenere_text(text);
            std::size_t members = 0, spaces = 0;
            for (std::size_t k = 0; k < plain.group.size(); ++k)
                if (plain.group[k] == 2) {
                    ++members;
                    spaces += plain.index[k] == 0;
                }
            if (members >= 8)
                space_share.push_back(static_cast<double>(spaces) / static_cast<double>(members));
            // A right key: the reading of the true decryption, by places per letter.
            const std::u32string key = bench::random_letters(language, 1, 12, random);
            const std::u32string encrypted =
                field(*ciphers::cipher(CipherId::vigenere).encrypt(text, field(key)));
            right_keys[bucket_of(static_cast<double>(plain.group.size()) /
                                 static_cast<double>(key.size()))]
                .push_back(
                    analysis::reading_of_key(CipherId::vigenere, encrypted, key).likeness_percent);
            for (CipherId other : {CipherId::atbash, CipherId::polybius}) {
                const ciphers::Cipher &cipher = ciphers::cipher(other);
                const std::u32string other_text = field(*cipher.encrypt(
                    text, field(other == CipherId::atbash ? U"" : corpus_word(corpus, random))));
                const analysis::CrackReport report =
                    analysis::crack(CipherId::vigenere, other_text, {});
                std::u32string found;
                double percent = 0;
                if (!report.keys.empty()) {
                    found = report.keys.front().key;
                    percent = report.keys.front().likeness_percent;
                } else if (report.failure && report.failure->best) {
                    found = report.failure->best->key;
                    percent = report.failure->best->likeness_percent;
                }
                if (found.empty())
                    continue;
                const double places =
                    static_cast<double>(analysis::read_vigenere_text(other_text).group.size());
                false_keys[bucket_of(places / static_cast<double>(found.size()))].push_back(
                    percent);
            }
        }
    for (const auto &[bucket, values] : false_keys) {
        const std::string label = "false keys, " + bucket + " places a letter";
        print_high(label.c_str(), values);
    }
    for (const auto &[bucket, values] : right_keys) {
        const std::string label = "right keys, " + bucket + " places a letter";
        print_low(label.c_str(), values);
    }
    print_low("share of the cycle's members: spaces", space_share);
}

// --- 7. The grid searches' best wrong keys ----------------------------------

// The best key one pass of a grid search meets on a text that is no cipher
// text of it.
struct BestMet {
    double likeness = 0; // KeyMet::likeness: what likeness_needed is compared with
    bool keyed = false;  // the search gave it as a key
    bool timed_out = false;
};

// One pass alone: the words of the lists, or the annealing; nullopt when
// the search names no key (too short, odd in number for a cipher of pairs).
std::optional<BestMet> best_met(const analysis::GridCipher &cipher, std::u32string text,
                                Language language, bool annealing) {
    analysis::GridSearchSettings settings;
    if (annealing)
        settings.word_lists.clear();
    else
        settings.max_runs = 0;
    analysis::CrackOptions options;
    options.time_limit_seconds = 10;
    options.language = language;
    analysis::CrackReport report = analysis::crack_grid_cipher(cipher, text, options, settings);
    if (report.failure && report.failure->reason == analysis::CrackReason::odd_count) {
        text.insert(text.size() - 1, 1, analysis::lower_letters(language).front());
        report = analysis::crack_grid_cipher(cipher, text, options, settings);
    }
    const bool timed_out =
        std::any_of(
            report.notes.begin(), report.notes.end(),
            [](const auto &n) { return n.kind == analysis::CrackNoteKind::ended_by_time_limit; }) ||
        (report.failure && report.failure->reason == analysis::CrackReason::time_limit);
    if (!report.keys.empty())
        return BestMet{
            analysis::reading_of_key(cipher.id, text, report.keys.front().key, language).likeness,
            true, timed_out};
    if (report.failure && report.failure->best)
        return BestMet{report.failure->best->likeness, false, timed_out};
    return std::nullopt;
}

void grid_keys(int samples) {
    std::printf("\n8. Playfair and Polybius: the likeness (model units) of the best key each "
                "pass meets on random letters and on Vigenère cipher texts (time limit 10 s)\n");
    std::mt19937_64 random(seed + 500);
    for (const analysis::GridCipher &cipher : analysis::all_grid_ciphers())
        for (bool annealing : {false, true}) {
            const std::vector<std::size_t> grid_lengths =
                annealing ? std::vector<std::size_t>{80, 100, 150, 200, 400}
                          : std::vector<std::size_t>{40, 50, 60, 100, 200, 400};
            for (std::size_t length : grid_lengths) {
                std::vector<double> best;
                int keyed = 0, timed_out = 0;
                for (int i = 0; i < samples; ++i)
                    for (Language language : {Language::russian, Language::english}) {
                        if (!cipher.holds(language))
                            continue;
                        const Corpus &corpus = corpora().of(language);
                        const std::u32string text =
                            i % 2 == 0 ? random_words(language, length, random)
                                       : field(*ciphers::cipher(CipherId::vigenere)
                                                    .encrypt(bench::sample(corpus, length, random),
                                                             field(corpus_word(corpus, random))));
                        if (const auto met = best_met(cipher, text, language, annealing)) {
                            best.push_back(met->likeness);
                            keyed += met->keyed;
                            timed_out += met->timed_out;
                        }
                    }
                char label[96];
                std::snprintf(label, sizeof label, "%s, %s, %zu chars (keyed %d, timed out %d)",
                              std::string(ciphers::cipher(cipher.id).name).c_str(),
                              annealing ? "annealing" : "words", length, keyed, timed_out);
                print_high(label, best);
                std::fflush(stdout);
            }
        }
}

} // namespace

int main(int argc, char **argv) {
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    const bool grids = argc > 2 && std::string(argv[2]) == "grids";
    const Calibration &all = corpora();
    for (const Corpus *corpus : {&all.russian, &all.english, &all.russian_with_latin})
        std::printf("texts: %s (%zu characters)\n", corpus->source.c_str(), corpus->text.size());
    std::printf("seed %llu, %d samples per language and length\n",
                static_cast<unsigned long long>(seed), samples);
    if (grids) { // slow: a search of up to 10 s per text
        grid_keys(std::max(1, samples / 40));
        return 0;
    }
    Likeness pooled;
    real_text(samples, pooled);
    wrong_texts(samples, pooled);
    width_table(pooled, half_way_from_errors(pooled));
    spacing_and_symbols(samples);
    caesar_margins(samples);
    vigenere_keys(samples / 2);
    return 0;
}

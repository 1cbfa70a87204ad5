// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Not part of the program: fits the weights identify gives a text's signs and
// writes them as the C++ include file analysis/identification_model.cpp
// compiles in.
//
//   train_identification SAMPLES "SOURCE" ru FILE... en FILE... > analysis/data/identification.inc
//
// tools/train-identification runs it on the Debian fortune packages, the
// language model's corpora. From their texts it makes SAMPLES texts of each
// origin: the message itself (plain), each cipher's encryption of it by the
// engines with a key that is a word of the same texts or random letters, and
// another cipher's text (random letters, a transposition, a substitution:
// unknown). Lengths run from 20 to 3 000 characters; some messages keep their
// line breaks, some are letters only, some cipher texts are then written in
// capitals, as texts are brought. It counts each origin's classes of
// characters, measures every text's signs (analysis/text_signs.h) and fits a
// multinomial logistic regression on them; then it reports, on standard
// error, how often the origin comes first on other texts made the same way.
#include "analysis/identification_model.h"
#include "analysis/text_signs.h"
#include "ciphers/alphabets.h"
#include "ciphers/catalogue.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"
#include "tools/foreign_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using analysis::Language;
using analysis::Origin;
namespace a = ciphers::alphabets;

constexpr std::size_t shortest = 20, longest = 3000;
constexpr std::uint64_t training_seed = 1, checking_seed = 2;

struct Corpus {
    Language language;
    std::vector<std::u32string> entries;
    std::vector<std::u32string> words; // lower-case, 3 to 12 letters: dictionary keys
};

std::string read_file(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fortunes of a file: entries between lines holding only "%".
void add_entries(const std::u32string &file, std::vector<std::u32string> &entries) {
    std::u32string entry;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = std::min(file.find(U'\n', start), file.size());
        const std::u32string_view line(file.data() + start, end - start);
        if (line == U"%") {
            if (entry.size() >= shortest)
                entries.push_back(entry);
            entry.clear();
        } else {
            entry.append(line).push_back(U'\n');
        }
        start = end + 1;
    }
    if (entry.size() >= shortest)
        entries.push_back(entry);
}

void add_words(const std::u32string &entry, Language language, std::set<std::u32string> &words) {
    const std::u32string_view letters = analysis::lower_letters(language);
    std::u32string word;
    for (const char32_t c : ciphers::lower_case(entry) + U" ") {
        if (letters.find(c) != std::u32string_view::npos) {
            word.push_back(c);
            continue;
        }
        if (word.size() >= 3 && word.size() <= 12)
            words.insert(word);
        word.clear();
    }
}

Corpus read_corpus(Language language, const std::vector<const char *> &files) {
    Corpus corpus{language, {}, {}};
    for (const char *path : files)
        add_entries(ciphers::decoded_leniently(read_file(path), ciphers::IllFormed::replace),
                    corpus.entries);
    std::set<std::u32string> words;
    for (const std::u32string &entry : corpus.entries)
        add_words(entry, language, words);
    corpus.words.assign(words.begin(), words.end());
    return corpus;
}

std::size_t below(std::size_t bound, std::mt19937_64 &random) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

bool is_white(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r';
}

bool is_letter(char32_t c) {
    return analysis::letter_index(Language::russian, c) != analysis::not_a_letter ||
           analysis::letter_index(Language::english, c) != analysis::not_a_letter;
}

// How a message is written: as one line, as the fortune has it, or letters only.
enum class Form { one_line, as_written, letters_only };

// About `length` characters of the corpus from a random entry on.
std::u32string message(const Corpus &corpus, std::size_t length, Form form,
                       std::mt19937_64 &random) {
    std::u32string text;
    for (std::size_t e = below(corpus.entries.size(), random); text.size() < 2 * length + 40;
         e = (e + 1) % corpus.entries.size()) {
        for (const char32_t c : corpus.entries[e]) {
            if (form == Form::letters_only && !is_letter(c))
                continue;
            if (form == Form::one_line && is_white(c)) {
                if (!text.empty() && text.back() != U' ')
                    text.push_back(U' ');
                continue;
            }
            text.push_back(c == U'\t' ? U' ' : c);
        }
    }
    const std::size_t start = text.find_first_not_of(U" \n");
    text = text.substr(start, length);
    while (!text.empty() && is_white(text.back()))
        text.pop_back();
    return text;
}

std::u32string random_key(Language language, std::size_t least, std::size_t most,
                          std::mt19937_64 &random) {
    const std::u32string_view letters = analysis::lower_letters(language);
    std::u32string key;
    const std::size_t length = least + below(most - least + 1, random);
    while (key.size() < length)
        key.push_back(letters[below(letters.size(), random)]);
    return key;
}

std::u32string code_word(const Corpus &corpus, std::size_t least_random, std::mt19937_64 &random) {
    if (below(2, random) == 0)
        return corpus.words[below(corpus.words.size(), random)];
    return random_key(corpus.language, least_random, 12, random);
}

std::u32string upper_case(std::u32string text) {
    for (char32_t &c : text) {
        if (const auto r = a::russian_lower.find(c); r != std::u32string_view::npos)
            c = a::russian_upper[r];
        else if (const auto l = a::latin_lower.find(c); l != std::u32string_view::npos)
            c = a::latin_upper[l];
    }
    return text;
}

// A text of that origin, as field text, or nothing when the engine refused
// the message.
std::optional<std::u32string> sample(Origin origin, const Corpus &corpus, std::mt19937_64 &random) {
    const double log_length = std::uniform_real_distribution<double>(
        std::log(static_cast<double>(shortest)), std::log(static_cast<double>(longest)))(random);
    const std::size_t length = static_cast<std::size_t>(std::exp(log_length));
    const std::size_t form_draw = below(10, random);
    const Form form = form_draw < 7   ? Form::one_line
                      : form_draw < 9 ? Form::as_written
                                      : Form::letters_only;
    const std::u32string text = message(corpus, length, form, random);
    std::optional<std::u32string> result;
    if (origin == Origin::plain) {
        result = text;
    } else if (origin == Origin::unknown) {
        result = foreign_texts::any_foreign_text(text, corpus.language, random);
    } else {
        const ciphers::CipherId id = *analysis::cipher_of(origin);
        std::u32string key;
        if (id == ciphers::CipherId::caesar) {
            const std::size_t size = analysis::lower_letters(corpus.language).size();
            for (const char c : std::to_string(1 + below(size - 1, random)))
                key.push_back(static_cast<char32_t>(c));
        } else if (id != ciphers::CipherId::atbash) {
            key = code_word(corpus, id == ciphers::CipherId::vigenere ? 1 : 5, random);
        }
        result = ciphers::cipher(id).encrypt(text + U"\n", key + U"\n");
    }
    if (!result || result->size() < shortest)
        return std::nullopt;
    if (below(10, random) == 0)
        *result = upper_case(std::move(*result));
    if (result->back() != U'\n')
        result->push_back(U'\n');
    return result;
}

struct Example {
    std::size_t origin;
    std::size_t characters;
    analysis::TextSigns signs;
};

// `per_origin` examples of each origin, alternately Russian and English,
// measured on every core; example i is made from its own seed.
std::vector<Example> examples(const std::vector<Corpus> &corpora, std::size_t per_origin,
                              std::uint64_t seed) {
    const std::size_t count = per_origin * analysis::origin_count;
    std::vector<Example> made(count);
    const auto make = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < count; i += step) {
            std::mt19937_64 random(seed * 1'000'003 + i);
            const std::size_t origin = i % analysis::origin_count;
            const Corpus &corpus = corpora[(i / analysis::origin_count) % corpora.size()];
            std::optional<std::u32string> text;
            while (!(text = sample(static_cast<Origin>(origin), corpus, random)))
                ;
            made[i] = {origin, text->size(), analysis::text_signs(*text)};
        }
    };
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back(make, t, threads);
    for (std::thread &worker : workers)
        worker.join();
    return made;
}

// Each origin's share of each class of characters in texts of each main
// language, with half a sighting added.
void fit_classes(const std::vector<Example> &examples, analysis::IdentificationModel &model) {
    for (std::size_t l = 0; l < model.class_logs.size(); ++l)
        for (std::size_t o = 0; o < analysis::origin_count; ++o) {
            std::vector<double> counts(analysis::character_class_count, 0.5);
            for (const Example &example : examples)
                if (example.origin == o &&
                    (example.signs.language == Language::russian) == (l == 0))
                    for (std::size_t k = 0; k < counts.size(); ++k)
                        counts[k] += static_cast<double>(example.signs.class_counts[k]);
            double total = 0;
            for (double c : counts)
                total += c;
            for (std::size_t k = 0; k < counts.size(); ++k)
                model.class_logs[l][o][k] = std::log(counts[k] / total);
        }
}

void fit_scale(const std::vector<analysis::ModelInputs> &inputs,
               analysis::IdentificationModel &model) {
    const auto n = static_cast<double>(inputs.size());
    for (std::size_t i = 0; i < analysis::input_count; ++i) {
        double sum = 0, squares = 0;
        for (const auto &x : inputs) {
            sum += x[i];
            squares += x[i] * x[i];
        }
        model.mean[i] = sum / n;
        const double variance = squares / n - model.mean[i] * model.mean[i];
        model.scale[i] = variance > 1e-12 ? std::sqrt(variance) : 0;
    }
}

// Multinomial logistic regression by full-batch gradient descent (Adam) on
// the mean cross-entropy, with a small penalty on the weights' squares.
void fit_weights(const std::vector<analysis::ModelInputs> &z, const std::vector<Example> &examples,
                 analysis::IdentificationModel &model) {
    constexpr std::size_t origins = analysis::origin_count, width = analysis::input_count + 1;
    constexpr double penalty = 1e-4, rate = 0.05, beta1 = 0.9, beta2 = 0.999;
    constexpr int steps = 3000;
    std::vector<double> w(origins * width, 0), m(w.size(), 0), v(w.size(), 0), g(w.size());
    const auto n = static_cast<double>(z.size());
    for (int step = 1; step <= steps; ++step) {
        std::fill(g.begin(), g.end(), 0);
        for (std::size_t e = 0; e < z.size(); ++e) {
            analysis::OriginValues logits{};
            for (std::size_t o = 0; o < origins; ++o) {
                logits[o] = w[o * width + width - 1];
                for (std::size_t i = 0; i + 1 < width; ++i)
                    logits[o] += w[o * width + i] * z[e][i];
            }
            const analysis::OriginValues p = analysis::softmax(logits);
            for (std::size_t o = 0; o < origins; ++o) {
                const double error = (p[o] - (examples[e].origin == o ? 1 : 0)) / n;
                for (std::size_t i = 0; i + 1 < width; ++i)
                    g[o * width + i] += error * z[e][i];
                g[o * width + width - 1] += error;
            }
        }
        for (std::size_t j = 0; j < w.size(); ++j) {
            if (j % width != width - 1)
                g[j] += penalty * w[j];
            m[j] = beta1 * m[j] + (1 - beta1) * g[j];
            v[j] = beta2 * v[j] + (1 - beta2) * g[j] * g[j];
            const double m_hat = m[j] / (1 - std::pow(beta1, step));
            const double v_hat = v[j] / (1 - std::pow(beta2, step));
            w[j] -= rate * m_hat / (std::sqrt(v_hat) + 1e-8);
        }
    }
    for (std::size_t o = 0; o < origins; ++o)
        for (std::size_t i = 0; i < width; ++i)
            model.weights[o][i] = w[o * width + i];
}

std::size_t most_likely(const analysis::TextSigns &signs,
                        const analysis::IdentificationModel &model) {
    const analysis::OriginValues p = analysis::softmax(analysis::origin_logits(
        analysis::standardized(analysis::model_inputs(signs, model), model), model));
    return static_cast<std::size_t>(std::max_element(p.begin(), p.end()) - p.begin());
}

// How often the origin comes first, by origin and by length.
void report(const std::vector<Example> &examples, const analysis::IdentificationModel &model) {
    constexpr std::size_t bounds[] = {60, 200, 1000, longest + 1};
    std::size_t right[analysis::origin_count][4] = {}, all[analysis::origin_count][4] = {};
    for (const Example &example : examples) {
        std::size_t bucket = 0;
        while (example.characters >= bounds[bucket])
            ++bucket;
        ++all[example.origin][bucket];
        right[example.origin][bucket] += most_likely(example.signs, model) == example.origin;
    }
    std::fprintf(stderr, "first on other texts made alike, by length: <60 <200 <1000 <=3000\n");
    for (std::size_t o = 0; o < analysis::origin_count; ++o) {
        std::fprintf(stderr, "  %-9s",
                     std::string(analysis::name_of(static_cast<Origin>(o))).c_str());
        for (std::size_t b = 0; b < 4; ++b)
            std::fprintf(stderr, " %5.1f%%",
                         all[o][b] ? 100.0 * static_cast<double>(right[o][b]) /
                                         static_cast<double>(all[o][b])
                                   : 0.0);
        std::fprintf(stderr, "\n");
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 6 || std::string(argv[3]) != "ru") {
        std::cerr
            << "usage: train_identification SAMPLES SOURCE-DESCRIPTION ru FILE... en FILE...\n";
        return 2;
    }
    const std::size_t per_origin = std::stoul(argv[1]);
    std::vector<const char *> russian, english;
    bool in_english = false;
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) == "en")
            in_english = true;
        else
            (in_english ? english : russian).push_back(argv[i]);
    }
    const std::vector<Corpus> corpora{read_corpus(Language::russian, russian),
                                      read_corpus(Language::english, english)};

    analysis::IdentificationModel model;
    const std::vector<Example> training = examples(corpora, per_origin, training_seed);
    fit_classes(training, model);
    std::vector<analysis::ModelInputs> inputs;
    for (const Example &example : training)
        inputs.push_back(analysis::model_inputs(example.signs, model));
    fit_scale(inputs, model);
    for (auto &x : inputs)
        x = analysis::standardized(x, model);
    fit_weights(inputs, training, model);
    report(examples(corpora, std::max<std::size_t>(per_origin / 4, 50), checking_seed), model);

    std::cout << "// Generated by tools/train-identification: do not edit.\n"
              << "// Source: " << argv[2] << "\n"
              << "// " << per_origin << " texts of each origin, " << shortest << " to " << longest
              << " characters, seed " << training_seed << ".\n"
              << "R\"(\n"
              << analysis::model_text(model) << ")\"\n";
    return 0;
}

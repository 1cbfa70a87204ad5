// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking Playfair (8×7) and Polybius (9×9): how often the key found is exact
// — decrypting with it gives the same text as decrypting with the true key —
// and the share of characters right, on texts that neither the language model
// nor the tests were built from (see breaking_texts.h); and how often a text
// that is no such cipher text (plain text, random letters, another cipher's
// text) gets a key at all. Dictionary keys are words of the lists the search
// reads, with the word forms hunspell makes of ru_RU.dic (hunspell-ru) and
// the words of american-english (wamerican). The seed is fixed, so each run
// draws the same texts and keys; the language is judged from the cipher text,
// as for a user who gives none; each crack has 60 s on every core.
//
//   bench_grid_breaking [SCALE] [ROW...]
//
// SCALE multiplies the sample counts (default 1); ROWs (numbers from 1) pick rows.
#include "analysis/crack.h"
#include "analysis/word_lists.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

using analysis::Language;
using bench::Corpus;
using bench::field;
using ciphers::CipherId;

constexpr std::uint64_t seed = 1;
constexpr double time_limit_seconds = 60;

// Dictionary keys: words of 3 to 12 letters of the language.
struct KeyWords {
    std::vector<std::u32string> russian, english;
};

std::vector<std::u32string> words_of_letters(const analysis::Words &words,
                                             std::u32string_view letters) {
    std::vector<std::u32string> chosen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::u32string word = words.word(i);
        if (word.size() >= 3 && word.size() <= 12 &&
            std::all_of(word.begin(), word.end(),
                        [&](char32_t c) { return letters.find(c) != std::u32string_view::npos; }))
            chosen.push_back(std::move(word));
    }
    return chosen;
}

KeyWords key_words() {
    KeyWords key_words;
    for (auto [path, letters, list] :
         {std::tuple{analysis::russian_word_list_path, ciphers::alphabets::russian_lower,
                     &key_words.russian},
          std::tuple{analysis::english_word_list_path, ciphers::alphabets::latin_lower,
                     &key_words.english}}) {
        analysis::Words words;
        const auto read =
            analysis::read_word_lists({std::string(path)}, words, [] { return true; });
        if (!read.unreadable.empty() || !read.forms_missing.empty()) {
            std::fprintf(stderr, "word list %s or its forms are missing\n",
                         std::string(path).c_str());
            std::exit(1);
        }
        *list = words_of_letters(words, letters);
    }
    return key_words;
}

enum class Writing { prose, letters_only, letters_only_capitals };
enum class KeyKind { dictionary_word, random_letters };
// What the cracked text is: a cipher text of the row's cipher, or one that is
// not: plain text, random letters, or the cipher text of the other grid
// cipher or of Vigenère.
enum class Input { cipher_text, plain_text, random_letters, other_grid_cipher_text, vigenere_text };

struct Row {
    std::string goal;
    CipherId cipher;
    Language language;
    Writing writing;
    std::size_t length; // characters of prose, or letters; 0: 100 to 1 000, drawn for each text
    KeyKind key;
    Input input;
    int texts;
    double least_exact;      // share of exact keys (for Input::cipher_text)
    double least_characters; // mean share of characters right; 0: no goal
    double most_keys;        // for the other inputs: the share that may get a key
};

// The share of places where the two decryptions agree.
double share_right(const std::u32string &found, const std::u32string &truth) {
    const std::size_t longer = std::max(found.size(), truth.size());
    if (longer == 0)
        return 1;
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(found.size(), truth.size()); ++i)
        same += found[i] == truth[i];
    return static_cast<double>(same) / static_cast<double>(longer);
}

// The capital of a lower-case Russian or Latin letter.
char32_t capital(char32_t lower) {
    if (lower == U'ё')
        return U'Ё';
    if ((lower >= U'а' && lower <= U'я') || (lower >= U'a' && lower <= U'z'))
        return lower - (U'а' - U'А');
    return lower;
}

// A text of the row: prose of `length` characters, or `length` letters of
// prose run together, in capitals when the row says so.
std::u32string plain_text(const Row &row, const Corpus &corpus, std::mt19937_64 &random) {
    if (row.writing == Writing::prose)
        return bench::sample(corpus, row.length, random);
    const std::u32string_view letters = analysis::lower_letters(row.language);
    std::u32string text;
    for (char32_t c : ciphers::lower_case(bench::sample(corpus, row.length * 2, random)))
        if (letters.find(c) != std::u32string_view::npos && text.size() < row.length)
            text.push_back(c);
    if (row.writing == Writing::letters_only_capitals)
        for (char32_t &c : text)
            c = capital(c);
    return field(text);
}

std::u32string random_text(Language language, std::size_t length, std::mt19937_64 &random) {
    return field(bench::random_letters(language, length, length, random));
}

struct Figures {
    int texts = 0, exact = 0, keyed = 0;
    double characters = 0, slowest = 0, total_time = 0;
    int estimates = 0, estimates_within_two = 0;
};

// The progress bar's estimate of the time left (elapsed × left / done, shown
// from 10 % done), checked against the time the search then took, at each
// progress report with at least a second still to go.
struct ProgressReading {
    double elapsed, share_done;
};

void count_estimates(const std::vector<ProgressReading> &readings, double total, Figures &figures) {
    for (const ProgressReading &reading : readings) {
        const double left = total - reading.elapsed;
        if (reading.share_done < 0.1 || reading.share_done >= 1 || left < 1)
            continue;
        const double estimate = reading.elapsed * (1 - reading.share_done) / reading.share_done;
        ++figures.estimates;
        figures.estimates_within_two += estimate <= 2 * left && left <= 2 * estimate;
    }
}

int false_keys = 0, false_texts = 0; // over all rows of texts that are no cipher text
int all_estimates = 0, all_estimates_within_two = 0; // over all rows

// BENCH_SHOW_MISSES=1 prints each key given for a text that is no cipher text.
bool show_misses() {
    static const bool show = std::getenv("BENCH_SHOW_MISSES") != nullptr;
    return show;
}

bool run_row(const Row &row, const Corpus &corpus, const KeyWords &words, int scale) {
    const ciphers::Cipher &cipher = ciphers::cipher(row.cipher);
    std::mt19937_64 random(seed);
    Figures figures;
    figures.texts = row.texts * scale;
    const std::vector<std::u32string> &key_words =
        row.language == Language::russian ? words.russian : words.english;
    for (int i = 0; i < figures.texts; ++i) {
        const std::u32string key = row.key == KeyKind::dictionary_word
                                       ? key_words[std::uniform_int_distribution<std::size_t>(
                                             0, key_words.size() - 1)(random)]
                                       : bench::random_letters(row.language, 6, 10, random);
        Row drawn = row;
        if (row.length == 0)
            drawn.length = std::uniform_int_distribution<std::size_t>(100, 1000)(random);
        std::u32string text = row.input == Input::random_letters
                                  ? random_text(row.language, drawn.length, random)
                                  : plain_text(drawn, corpus, random);
        const CipherId other_grid_cipher =
            row.cipher == CipherId::playfair ? CipherId::polybius : CipherId::playfair;
        std::u32string cipher_text = text;
        if (row.input == Input::cipher_text)
            cipher_text = field(*cipher.encrypt(text, field(key)));
        else if (row.input == Input::other_grid_cipher_text)
            cipher_text = field(*ciphers::cipher(other_grid_cipher).encrypt(text, field(key)));
        else if (row.input == Input::vigenere_text)
            cipher_text = field(*ciphers::cipher(CipherId::vigenere).encrypt(text, field(key)));
        analysis::CrackOptions options;
        options.seed = seed;
        options.time_limit_seconds = time_limit_seconds;
        const auto start = std::chrono::steady_clock::now();
        const auto since_start = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        std::vector<ProgressReading> readings;
        options.progress = [&](double share_done) {
            readings.push_back({since_start(), share_done});
        };
        const analysis::CrackReport report = analysis::crack(row.cipher, cipher_text, options);
        const double seconds = since_start();
        count_estimates(readings, seconds, figures);
        figures.slowest = std::max(figures.slowest, seconds);
        figures.total_time += seconds;
        figures.keyed += !report.keys.empty();
        if (row.input != Input::cipher_text && !report.keys.empty() && show_misses())
            std::printf("   a key for a text of %zu characters: '%s', reads %.1f %%: %s\n",
                        cipher_text.size(), ciphers::encoded(report.keys[0].key).c_str(),
                        report.keys[0].likeness_percent,
                        ciphers::encoded(*cipher.decrypt(cipher_text, field(report.keys[0].key)))
                            .substr(0, 200)
                            .c_str());
        if (row.input == Input::cipher_text && !report.keys.empty()) {
            const std::u32string truth = *cipher.decrypt(cipher_text, field(key));
            const std::u32string found = *cipher.decrypt(cipher_text, field(report.keys[0].key));
            figures.exact += found == truth;
            figures.characters += share_right(found, truth);
        }
    }
    const double texts = figures.texts;
    const std::string language =
        std::string(cipher.name) + ", " + (row.language == Language::russian ? "ru" : "en");
    bool met;
    if (row.input == Input::cipher_text) {
        const double exact = figures.exact / texts, characters = figures.characters / texts;
        met = exact >= row.least_exact && characters >= row.least_characters;
        std::printf("%-52s %-12s: exact %5.1f %% (goal >= %.0f %%), characters right %5.1f %%",
                    row.goal.c_str(), language.c_str(), 100 * exact, 100 * row.least_exact,
                    100 * characters);
        if (row.least_characters > 0)
            std::printf(" (goal >= %.0f %%)", 100 * row.least_characters);
    } else {
        const double keyed = figures.keyed / texts;
        false_keys += figures.keyed;
        false_texts += figures.texts;
        met = keyed <= row.most_keys;
        std::printf("%-52s %-12s: a key given for %5.1f %% (goal <= %.0f %%)", row.goal.c_str(),
                    language.c_str(), 100 * keyed, 100 * row.most_keys);
    }
    std::printf(", %d texts, mean %.1f s, slowest %.1f s", figures.texts,
                figures.total_time / texts, figures.slowest);
    all_estimates += figures.estimates;
    all_estimates_within_two += figures.estimates_within_two;
    if (figures.estimates > 0)
        std::printf(", time-left estimate within x2 in %.0f %% of %d",
                    100.0 * figures.estimates_within_two / figures.estimates, figures.estimates);
    std::printf(": %s\n", met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

std::vector<Row> rows() {
    using enum CipherId;
    using enum Language;
    const auto dictionary = KeyKind::dictionary_word;
    const auto random = KeyKind::random_letters;
    const auto prose = Writing::prose;
    std::vector<Row> made;
    for (auto [cipher, language] :
         {std::pair{playfair, russian}, std::pair{polybius, russian}, std::pair{polybius, english}})
        made.push_back({"dictionary word or its form, 60 characters", cipher, language, prose, 60,
                        dictionary, Input::cipher_text, 20, 0.8, 0, 0});
    made.push_back({"random key of 6-10 letters, 250 characters", playfair, russian, prose, 250,
                    random, Input::cipher_text, 10, 0.5, 0.85, 0});
    made.push_back({"random key of 6-10 letters, 400 characters", polybius, russian, prose, 400,
                    random, Input::cipher_text, 10, 0.5, 0, 0});
    made.push_back({"random key of 6-10 letters, 600 characters", polybius, english, prose, 600,
                    random, Input::cipher_text, 10, 0.8, 0, 0});
    for (CipherId cipher : {playfair, polybius})
        made.push_back({"dictionary word, 200 letters, no spaces, capitals", cipher, russian,
                        Writing::letters_only_capitals, 200, dictionary, Input::cipher_text, 20,
                        0.9, 0, 0});
    made.push_back({"random key of 6-10 letters, 800 letters, no spaces", playfair, russian,
                    Writing::letters_only, 800, random, Input::cipher_text, 10, 0.5, 0, 0});
    for (auto [cipher, language] :
         {std::pair{playfair, russian}, std::pair{polybius, russian}, std::pair{polybius, english}})
        for (auto [input, name] :
             {std::pair{Input::plain_text, "plain text, 100-1000 characters"},
              std::pair{Input::random_letters, "random letters, 100-1000"},
              std::pair{Input::other_grid_cipher_text,
                        "the other grid cipher's text, 100-1000 characters"},
              std::pair{Input::vigenere_text, "Vigenere cipher text, 100-1000 characters"}})
            made.push_back({name, cipher, language, prose, 0, dictionary, input, 10, 0, 0, 0.01});
    return made;
}

} // namespace

int main(int argc, char **argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::set<int> chosen;
    for (int i = 2; i < argc; ++i)
        chosen.insert(std::atoi(argv[i]));
    const Corpus russian = bench::russian_corpus();
    const Corpus english = bench::english_corpus();
    for (const Corpus *corpus : {&russian, &english})
        std::printf("%s texts: %s (%zu characters)\n",
                    corpus->language == Language::russian ? "Russian" : "English",
                    corpus->source.c_str(), corpus->text.size());
    const KeyWords words = key_words();
    std::printf("dictionary keys: words of 3-12 letters of %s with the forms unmunch makes of it "
                "(%zu), and of %s (%zu); seed %llu; language judged from the cipher text; %.0f s "
                "a crack, every core\n\n",
                std::string(analysis::russian_word_list_path).c_str(), words.russian.size(),
                std::string(analysis::english_word_list_path).c_str(), words.english.size(),
                static_cast<unsigned long long>(seed), time_limit_seconds);
    int unmet = 0, number = 0;
    for (const Row &row : rows()) {
        ++number;
        if (!chosen.empty() && !chosen.contains(number))
            continue;
        std::printf("%2d ", number);
        const Corpus &corpus = row.language == Language::russian ? russian : english;
        // Playfair's grid has no Latin letters: English passes it mostly unchanged.
        unmet += !run_row(row, corpus, words, scale);
    }
    std::printf("\n%d goal(s) not met; texts that are no cipher text of their cipher got a key %d "
                "times of %d\n",
                unmet, false_keys, false_texts);
    if (all_estimates > 0)
        std::printf("the time-left estimate (from 10 %% done, a second or more left) was within "
                    "a factor of two in %.1f %% of %d progress reports (goal: always)\n",
                    100.0 * all_estimates_within_two / all_estimates, all_estimates);
    return 0;
}

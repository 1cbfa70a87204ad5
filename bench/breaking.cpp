// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking the ciphers: how long a crack of a 10 000-character cipher text
// takes, and how often the key found is exact — decrypting with it gives the
// same text as decrypting with the true key — on texts that neither the
// language model nor the tests were built from (see breaking_texts.h). The
// seed is fixed, so each run draws the same texts and keys.
//
// One row per goal and language: adding a cipher's goal is one more row.
#include "analysis/crack.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>

namespace {

using analysis::Language;
using bench::Corpus;
using bench::field;
using ciphers::CipherId;

constexpr std::uint64_t seed = 1;

using KeyMaker = std::function<std::u32string(const Corpus &, std::mt19937_64 &)>;

std::u32string caesar_shift(const Corpus &, std::mt19937_64 &random) {
    const auto shift = std::uniform_int_distribution<int>(1, 4289)(random);
    std::u32string key;
    for (char c : std::to_string(shift))
        key.push_back(static_cast<char32_t>(c));
    return key;
}

std::u32string dictionary_word(const Corpus &corpus, std::mt19937_64 &random) {
    return corpus
        .words[std::uniform_int_distribution<std::size_t>(0, corpus.words.size() - 1)(random)];
}

KeyMaker random_letters(std::size_t longest) {
    return [longest](const Corpus &corpus, std::mt19937_64 &random) {
        return bench::random_letters(corpus.language, 1, longest, random);
    };
}

struct Row {
    std::string goal;
    CipherId cipher;
    std::size_t characters;
    KeyMaker make_key;
    double least_share; // of exact keys; below 0: no goal, a figure for information
    int texts;          // per language
};

const Row rows[] = {
    {"Caesar, 60 characters, random shifts", CipherId::caesar, 60, caesar_shift, 0.99, 400},
    {"Vigenere, 400 characters, dictionary-word keys", CipherId::vigenere, 400, dictionary_word,
     0.95, 300},
    {"Vigenere, 1000 characters, random keys of 1-12 letters", CipherId::vigenere, 1000,
     random_letters(12), 0.95, 300},
    // Where breaking starts to fail: figures without a goal.
    {"Vigenere, 100 characters, dictionary-word keys", CipherId::vigenere, 100, dictionary_word, -1,
     300},
    {"Vigenere, 150 characters, random keys of 1-12 letters", CipherId::vigenere, 150,
     random_letters(12), -1, 300},
};

bool exact(const ciphers::Cipher &cipher, const std::u32string &cipher_text,
           const std::u32string &true_key, const analysis::CrackReport &report) {
    if (report.keys.empty())
        return false;
    return cipher.decrypt(cipher_text, field(report.keys.front().key)) ==
           cipher.decrypt(cipher_text, field(true_key));
}

// Whether the two texts differ in their digits only.
bool digits_only_differ(const std::optional<std::u32string> &a,
                        const std::optional<std::u32string> &b) {
    if (!a || !b || a->size() != b->size())
        return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if ((*a)[i] != (*b)[i] && !((*a)[i] >= U'0' && (*a)[i] <= U'9'))
            return false;
    return true;
}

bool run_row(const Row &row, const Corpus &corpus) {
    const ciphers::Cipher &cipher = ciphers::cipher(row.cipher);
    std::mt19937_64 random(seed);
    int hits = 0, no_key = 0, digits_only = 0;
    double slowest = 0;
    for (int i = 0; i < row.texts; ++i) {
        const std::u32string text = bench::sample(corpus, row.characters, random);
        const std::u32string key = row.make_key(corpus, random);
        const std::u32string cipher_text = field(*cipher.encrypt(text, field(key)));
        analysis::CrackOptions options;
        options.seed = seed;
        const auto start = std::chrono::steady_clock::now();
        const analysis::CrackReport report = analysis::crack(row.cipher, cipher_text, options);
        slowest = std::max(
            slowest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const bool hit = exact(cipher, cipher_text, key, report);
        hits += hit;
        no_key += report.keys.empty();
        if (!hit && !report.keys.empty())
            digits_only +=
                digits_only_differ(cipher.decrypt(cipher_text, field(report.keys.front().key)),
                                   cipher.decrypt(cipher_text, field(key)));
    }
    const double share = static_cast<double>(hits) / row.texts;
    const bool met = share >= row.least_share;
    const std::string goal =
        row.least_share < 0
            ? "no goal"
            : "goal >= " + std::to_string(std::lround(100 * row.least_share)) + " %";
    std::printf("%-58s %-8s exact %5.1f %% of %d (%s, slowest %.0f ms)%s\n", row.goal.c_str(),
                corpus.language == Language::russian ? "Russian" : "English", 100 * share,
                row.texts, goal.c_str(), slowest * 1000,
                row.least_share < 0 ? ""
                : met               ? ": met"
                                    : ": NOT MET");
    if (hits < row.texts)
        std::printf("%-58s %-8s   misses: %d with no credible key, %d that differ in digits only\n",
                    "", "", no_key, digits_only);
    return met;
}

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The median time of a crack of a 10 000-character cipher text. The crack runs
// on the calling thread, so its CPU time is what it takes on an idle machine;
// the goal is judged on it, and the wall time, which on a loaded machine also
// holds the waits for a core, is shown beside it.
bool run_speed(CipherId id, const Corpus &corpus) {
    const ciphers::Cipher &cipher = ciphers::cipher(id);
    std::mt19937_64 random(seed);
    const std::u32string text = bench::sample(corpus, 10'000, random);
    const std::u32string key = id == CipherId::caesar ? U"17" : random_letters(12)(corpus, random);
    const std::u32string cipher_text = field(*cipher.encrypt(text, field(key)));
    std::vector<double> cpu, wall;
    bool found = true;
    for (int i = 0; i < 7; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_seconds();
        const analysis::CrackReport report = analysis::crack(id, cipher_text, {});
        cpu.push_back(thread_seconds() - cpu_start);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        found = found && exact(cipher, cipher_text, key, report);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    const double median = cpu[cpu.size() / 2];
    const bool met = median < 0.050 && found;
    std::printf("%-58s %-8s %6.1f ms CPU, %6.1f ms wall (goal < 50 ms%s): %s\n",
                (std::string(cipher.name) + " crack, 10 000 characters, median of 7").c_str(),
                corpus.language == Language::russian ? "Russian" : "English", median * 1000,
                wall[wall.size() / 2] * 1000, found ? "" : ", and the key found is NOT exact",
                met ? "met" : "NOT MET");
    return met;
}

} // namespace

int main() {
    const Corpus corpora[] = {bench::russian_corpus(), bench::english_corpus()};
    for (const Corpus &corpus : corpora)
        std::printf("%s texts: %s (%zu characters); dictionary keys: %s (%zu words)\n",
                    corpus.language == Language::russian ? "Russian" : "English",
                    corpus.source.c_str(), corpus.text.size(), corpus.words_source.c_str(),
                    corpus.words.size());
    std::printf("seed %llu\n\n", static_cast<unsigned long long>(seed));
    {
        // The first crack also parses both language models, once per process.
        const double start = thread_seconds();
        analysis::crack(CipherId::caesar, U"Съешь же ещё этих мягких булок. Eat some more buns.\n",
                        {});
        std::printf("%-58s %6.1f ms CPU\n", "loading the language models (first crack only)",
                    (thread_seconds() - start) * 1000);
    }
    int unmet = 0;
    for (CipherId id : {CipherId::caesar, CipherId::vigenere})
        for (const Corpus &corpus : corpora)
            unmet += !run_speed(id, corpus);
    for (const Row &row : rows)
        for (const Corpus &corpus : corpora)
            unmet += !run_row(row, corpus);
    std::printf("\n%d goal(s) not met\n", unmet);
    return 0;
}

// Breaking Playfair (8×7) and Polybius (9×9): how often the key found is exact
// — decrypting with it gives the same text as decrypting with the true key —
// and, for random keys, the share of characters right, on texts that neither
// the language model nor the tests were built from (see breaking_texts.h).
// Dictionary-word keys come from the word lists the search itself reads
// (hunspell-ru's ru_RU.dic, wamerican's american-english). The seed is fixed,
// so each run draws the same texts and keys; the language is judged from the
// cipher text, as for a user who gives none.
//
// Sample counts are small so that a run takes minutes on a shared two-core
// machine; `bench_grid_breaking N` multiplies them by N.
#include "analysis/grid_search.h"
#include "analysis/word_lists.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

namespace {

using analysis::Language;
using bench::Corpus;
using ciphers::CipherId;

constexpr std::uint64_t seed = 1;

using KeyMaker = std::function<std::u32string(std::mt19937_64 &)>;

KeyMaker listed_word(const std::vector<std::u32string> &words) {
    return [&words](std::mt19937_64 &random) {
        return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
    };
}

KeyMaker random_letters(Language language, std::size_t shortest, std::size_t longest) {
    return [=](std::mt19937_64 &random) {
        return bench::random_letters(language, shortest, longest, random);
    };
}

struct Row {
    std::string goal;
    CipherId cipher;
    const Corpus *corpus;
    std::size_t characters;
    KeyMaker make_key;
    int texts;
    double time_limit_seconds;
    double least_exact;      // share of exact keys
    double least_characters; // mean share of characters right; 0: no goal
};

std::u32string field(std::u32string_view text) {
    std::u32string result(text);
    if (result.empty() || result.back() != U'\n')
        result.push_back(U'\n');
    return result;
}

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

bool run_row(const Row &row, int scale) {
    const ciphers::Cipher &cipher = ciphers::cipher(row.cipher);
    std::mt19937_64 random(seed);
    const int texts = row.texts * scale;
    int exact = 0;
    double characters = 0, slowest = 0, total_time = 0;
    for (int i = 0; i < texts; ++i) {
        const std::u32string text = bench::sample(*row.corpus, row.characters, random);
        const std::u32string key = row.make_key(random);
        const std::u32string cipher_text = field(*cipher.encrypt(text, field(key)));
        analysis::CrackOptions options;
        options.seed = seed;
        options.time_limit_seconds = row.time_limit_seconds;
        const auto start = std::chrono::steady_clock::now();
        const analysis::CrackReport report = analysis::crack(row.cipher, cipher_text, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        total_time += seconds;
        const std::u32string truth = *cipher.decrypt(cipher_text, field(key));
        if (!report.keys.empty()) {
            const std::u32string found = *cipher.decrypt(cipher_text, field(report.keys[0].key));
            exact += found == truth;
            characters += share_right(found, truth);
        }
    }
    const double exact_share = static_cast<double>(exact) / texts;
    const double character_share = characters / texts;
    const bool met = exact_share >= row.least_exact && character_share >= row.least_characters;
    std::printf("%-62s %-7s exact %5.1f %% (goal >= %.0f %%), characters right %5.1f %%",
                row.goal.c_str(), row.corpus->language == Language::russian ? "Russian" : "English",
                100 * exact_share, 100 * row.least_exact, 100 * character_share);
    if (row.least_characters > 0)
        std::printf(" (goal >= %.0f %%)", 100 * row.least_characters);
    std::printf(", %d texts, mean %.1f s, slowest %.1f s: %s\n", texts, total_time / texts, slowest,
                met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

std::vector<std::u32string> listed_words(std::string_view path) {
    auto words = analysis::read_word_list(std::string(path));
    if (!words || words->empty()) {
        std::fprintf(stderr, "word list %s is missing\n", std::string(path).c_str());
        std::exit(1);
    }
    return std::move(*words);
}

} // namespace

int main(int argc, char **argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const Corpus russian = bench::russian_corpus();
    const Corpus english = bench::english_corpus();
    for (const Corpus *corpus : {&russian, &english})
        std::printf("%s texts: %s (%zu characters)\n",
                    corpus->language == Language::russian ? "Russian" : "English",
                    corpus->source.c_str(), corpus->text.size());
    const std::vector<std::u32string> russian_words =
        listed_words(analysis::russian_word_list_path);
    const std::vector<std::u32string> english_words =
        listed_words(analysis::english_word_list_path);
    std::printf("dictionary keys: words of %s and %s; seed %llu; language judged from the "
                "cipher text; every core\n\n",
                std::string(analysis::russian_word_list_path).c_str(),
                std::string(analysis::english_word_list_path).c_str(),
                static_cast<unsigned long long>(seed));

    // Playfair's grid has no Latin letters: English passes it mostly unchanged.
    const Row rows[] = {
        {"Playfair, 300 characters, dictionary-word keys", CipherId::playfair, &russian, 300,
         listed_word(russian_words), 20, 60, 0.9, 0},
        {"Polybius, 300 characters, dictionary-word keys", CipherId::polybius, &russian, 300,
         listed_word(russian_words), 20, 60, 0.9, 0},
        {"Polybius, 300 characters, dictionary-word keys", CipherId::polybius, &english, 300,
         listed_word(english_words), 20, 60, 0.9, 0},
        {"Playfair, 2000 characters, random keys of 6-10 letters, 60 s", CipherId::playfair,
         &russian, 2000, random_letters(Language::russian, 6, 10), 6, 60, 0.5, 0.9},
        {"Polybius, 2000 characters, random keys of 6-10 letters, 60 s", CipherId::polybius,
         &russian, 2000, random_letters(Language::russian, 6, 10), 6, 60, 0.5, 0.9},
        {"Polybius, 2000 characters, random keys of 6-10 letters, 60 s", CipherId::polybius,
         &english, 2000, random_letters(Language::english, 6, 10), 4, 60, 0.5, 0.9},
    };
    int unmet = 0;
    for (const Row &row : rows)
        unmet += !run_row(row, scale);
    std::printf("\n%d goal(s) not met\n", unmet);
    return 0;
}

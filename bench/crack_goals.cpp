// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The goals of breaking the texts people bring — short, in capitals, without
// spaces, keys of every kind — and of honest confidence: each row of the
// table below measures one goal with analysis::crack on texts that neither the
// language model (the fortune packages) nor the tests were built from (see
// breaking_texts.h, which names each source), and prints the goal, the figure
// and whether it is met. The seed is fixed, so every run draws the same texts
// and keys; `bench_crack_goals N` multiplies the number of texts by N, and
// `bench_crack_goals N WORD` runs only the rows whose goal holds WORD.
//
// A key found is exact when decrypting the cipher text with it gives the same
// text as decrypting with the true key (of the lower-cased cipher text, for a
// cipher text given in capitals).
#include "analysis/crack.h"
#include "analysis/key_searches.h"
#include "analysis/reading.h"
#include "analysis/word_lists.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using analysis::Language;
using bench::Corpus;
using bench::field;
using bench::random_words;
using ciphers::CipherId;

constexpr std::uint64_t seed = 1;

// --- The texts and keys ---------------------------------------------------

struct Corpora {
    Corpus russian = bench::russian_corpus();
    Corpus english = bench::english_corpus();
    Corpus russian_with_latin = bench::russian_with_latin_corpus();
    // Dictionary words: the word lists the grid searches read, when installed.
    std::vector<std::u32string> russian_words =
        listed(std::string(analysis::russian_word_list_path));
    std::vector<std::u32string> english_words =
        listed(std::string(analysis::english_word_list_path));

    const Corpus &of(Language language) const {
        return language == Language::russian ? russian : english;
    }

  private:
    static std::vector<std::u32string> listed(const std::string &path) {
        std::vector<std::u32string> words;
        if (auto list = analysis::read_word_list(path))
            for (std::u32string &word : *list)
                if (word.size() >= 3 && word.size() <= 12)
                    words.push_back(std::move(word));
        return words;
    }
};

const Corpora &corpora() {
    static const Corpora made;
    return made;
}

using KeyMaker = std::function<std::u32string(Language, std::mt19937_64 &)>;

std::u32string decimal(long long value) {
    std::u32string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char32_t>(c));
    return text;
}

KeyMaker shifts(int least, int most) {
    return [=](Language, std::mt19937_64 &random) {
        return decimal(std::uniform_int_distribution<int>(least, most)(random));
    };
}

// A shift within the language's alphabet: 1-32 for Russian, 1-25 for English
// (most = 0), or 1 to `most`, never one that leaves the language's letters as
// they are.
KeyMaker caesar_shifts(int most) {
    return [most](Language language, std::mt19937_64 &random) {
        const int size = static_cast<int>(analysis::lower_letters(language).size());
        std::uniform_int_distribution<int> shift(1, most != 0 ? most : size - 1);
        for (;;) // a shift that leaves the language's letters as they are encrypts nothing
            if (const int drawn = shift(random); drawn % size != 0)
                return decimal(drawn);
    };
}

constexpr std::pair<const char *, int> caesar_ranges[] = {
    {"shift 1-4289", 4289}, {"shift within the alphabet (ru 1-32, en 1-25)", 0}};

// A word of the language's list (hunspell-ru, wamerican), else of the corpus.
std::u32string dictionary_word(Language language, std::mt19937_64 &random) {
    const Corpora &all = corpora();
    const std::vector<std::u32string> &listed =
        language == Language::russian ? all.russian_words : all.english_words;
    const std::vector<std::u32string> &words = listed.empty() ? all.of(language).words : listed;
    return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

KeyMaker random_keys(std::size_t shortest, std::size_t longest) {
    return [=](Language language, std::mt19937_64 &random) {
        return bench::random_letters(language, shortest, longest, random);
    };
}

std::u32string upper_case(std::u32string_view text) {
    std::u32string upper(text);
    for (char32_t &c : upper)
        c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    return upper;
}

// A sample of `characters` from the corpus that holds a character `wanted` takes.
std::u32string sample_holding(const Corpus &corpus, std::size_t characters,
                              const std::function<bool(char32_t)> &wanted,
                              std::mt19937_64 &random) {
    for (;;) {
        std::u32string text = bench::sample(corpus, characters, random);
        if (std::any_of(text.begin(), text.end(), wanted))
            return text;
    }
}

bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool is_latin_or_digit(char32_t c) {
    return is_digit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// --- Measuring ------------------------------------------------------------

struct Figure {
    std::string text;
    bool met;
};

struct Tally {
    int texts = 0, exact = 0, keyed = 0;
    int nonsense = 0; // keyed, but less than half the characters right
    double characters_right = 0, slowest = 0;

    double share(int count) const { return texts ? static_cast<double>(count) / texts : 0; }
};

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

// The share of places where the two decryptions agree.
double share_right(const std::u32string &found, const std::u32string &truth) {
    const std::size_t longer = std::max(found.size(), truth.size());
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(found.size(), truth.size()); ++i)
        same += found[i] == truth[i];
    return longer == 0 ? 1 : static_cast<double>(same) / static_cast<double>(longer);
}

// How a cipher text is shown to the search.
enum class Shown { as_encrypted, in_capitals };

// BENCH_SHOW_MISSES=1 prints each text whose key is not exact, for study.
const bool show_misses = std::getenv("BENCH_SHOW_MISSES") != nullptr;

void show_miss(const std::u32string &shown, const std::u32string &key,
               const analysis::CrackReport &report, const std::optional<std::u32string> &truth) {
    const ciphers::Cipher *cipher = nullptr;
    (void)cipher;
    std::string found = "-";
    if (!report.keys.empty())
        found = ciphers::encoded(report.keys.front().key) + " (" +
                std::to_string(report.keys.front().likeness_percent) + " %)";
    else if (report.failure && report.failure->best)
        found = "none; best " + ciphers::encoded(report.failure->best->key) + " (" +
                std::to_string(report.failure->best->likeness_percent) + " %)";
    else if (report.failure)
        found = "none; reason " + std::to_string(static_cast<int>(report.failure->reason));
    std::printf("  key %s found %s: %s -> %s",
                ciphers::encoded(key.substr(0, key.size() - 1)).c_str(), found.c_str(),
                ciphers::encoded(shown.substr(0, shown.size() - 1)).c_str(),
                truth ? ciphers::encoded(*truth).c_str() : "?\n");
}

struct ExactTrials {
    CipherId cipher;
    std::function<std::u32string(Language, std::mt19937_64 &)> plain_text;
    KeyMaker make_key;
    Shown shown = Shown::as_encrypted;
    int texts = 100; // per language
    double time_limit_seconds = 60;
};

Tally exact_trials(const ExactTrials &trials, Language language, int scale) {
    const ciphers::Cipher &cipher = ciphers::cipher(trials.cipher);
    std::mt19937_64 random(seed + static_cast<std::uint64_t>(language));
    Tally tally;
    for (int i = 0; i < trials.texts * scale; ++i) {
        const std::u32string text = trials.plain_text(language, random);
        const std::u32string key = field(trials.make_key(language, random));
        const std::u32string encrypted = field(*cipher.encrypt(text, key));
        const std::u32string shown =
            trials.shown == Shown::in_capitals ? upper_case(encrypted) : encrypted;
        analysis::CrackOptions options;
        options.seed = seed;
        options.time_limit_seconds = trials.time_limit_seconds;
        const auto start = std::chrono::steady_clock::now();
        const analysis::CrackReport report = analysis::crack(trials.cipher, shown, options);
        tally.slowest = std::max(
            tally.slowest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++tally.texts;
        const std::u32string lower = ciphers::lower_case(shown);
        const auto truth = cipher.decrypt(lower, key);
        const auto found = report.keys.empty()
                               ? std::nullopt
                               : cipher.decrypt(lower, field(report.keys.front().key));
        if (show_misses && found != truth)
            show_miss(shown, key, report, truth);
        if (report.keys.empty())
            continue;
        ++tally.keyed;
        tally.exact += found == truth;
        const double right = found && truth ? share_right(*found, *truth) : 0;
        tally.characters_right += right;
        tally.nonsense += right < 0.5;
    }
    return tally;
}

// The share of exact keys in each language, against the least share wanted.
Figure exact_share(const ExactTrials &trials, const std::vector<Language> &languages, double least,
                   int scale) {
    Figure figure{{}, true};
    for (Language language : languages) {
        const Tally tally = exact_trials(trials, language, scale);
        const double share = tally.share(tally.exact);
        figure.met = figure.met && share >= least;
        char text[160];
        std::snprintf(text, sizeof text, "%s%s %s of %d (no key %d, slowest %.1f s)",
                      figure.text.empty() ? "" : "; ", language == Language::russian ? "ru" : "en",
                      percent(share).c_str(), tally.texts, tally.texts - tally.keyed,
                      tally.slowest);
        figure.text += text;
    }
    return figure;
}

// How often a search gives a key (exit 0) for texts that are no cipher text of
// it: plain text, random letters, and the cipher texts of every other cipher
// (keys: shifts 1-4289, dictionary words), of 100 to 1 000 characters.
struct KeyedTally {
    int texts = 0, keyed = 0;
    std::string worst; // the kind of text that gave most keys
    int worst_keyed = 0;
};

KeyedTally keys_for_other_texts(CipherId target, int texts_per_kind, double time_limit_seconds) {
    std::mt19937_64 random(seed);
    KeyedTally tally;
    const auto try_texts = [&](const std::string &kind, const auto &make_text) {
        int keyed = 0;
        for (int i = 0; i < texts_per_kind; ++i)
            for (Language language : {Language::russian, Language::english}) {
                const auto length = std::uniform_int_distribution<std::size_t>(100, 1000)(random);
                const std::u32string text = make_text(language, length);
                analysis::CrackOptions options;
                options.seed = seed;
                options.time_limit_seconds = time_limit_seconds;
                const analysis::CrackReport report = analysis::crack(target, text, options);
                ++tally.texts;
                keyed += !report.keys.empty();
                if (show_misses && !report.keys.empty())
                    std::printf("  %s: key %s (%.0f %%) for %s\n", kind.c_str(),
                                ciphers::encoded(report.keys.front().key).c_str(),
                                report.keys.front().likeness_percent,
                                ciphers::encoded(text.substr(0, 80)).c_str());
            }
        tally.keyed += keyed;
        if (keyed > tally.worst_keyed) {
            tally.worst_keyed = keyed;
            tally.worst = kind;
        }
    };
    try_texts("plain text", [&](Language language, std::size_t length) {
        return bench::sample(corpora().of(language), length, random);
    });
    try_texts("random letters", [&](Language language, std::size_t length) {
        return random_words(language, length, random);
    });
    for (const ciphers::Cipher &other : ciphers::all_ciphers()) {
        if (other.id == target)
            continue;
        try_texts(
            std::string(other.name) + " cipher text", [&](Language language, std::size_t length) {
                const std::u32string text = bench::sample(corpora().of(language), length, random);
                const std::u32string key =
                    field(other.id == CipherId::caesar ? shifts(1, 4289)(language, random)
                                                       : dictionary_word(language, random));
                return field(other.encrypt(text, key).value_or(text));
            });
    }
    return tally;
}

Figure keys_for_other_texts_share(CipherId target, int texts_per_kind, double time_limit_seconds,
                                  int scale) {
    const KeyedTally tally =
        keys_for_other_texts(target, texts_per_kind * scale, time_limit_seconds);
    const double share = static_cast<double>(tally.keyed) / tally.texts;
    char text[200];
    std::snprintf(text, sizeof text, "exit 0 in %s of %d%s%s (%d)", percent(share).c_str(),
                  tally.texts, tally.worst.empty() ? "" : "; most for ", tally.worst.c_str(),
                  tally.worst_keyed);
    return {text, share <= 0.01};
}

// A decryption's letters alone: a wrong key must get some of them wrong.
std::u32string letters_of(const std::optional<std::u32string> &text) {
    std::u32string letters;
    for (char32_t c : text.value_or(U""))
        if (analysis::letter_index(Language::russian, c) != analysis::not_a_letter ||
            analysis::letter_index(Language::english, c) != analysis::not_a_letter)
            letters.push_back(c);
    return letters;
}

// The reading of texts of 100 to 1 000 characters: how many of `texts` per
// language and kind read above 80 % (real decryptions: prose, and prose run
// together without spaces), or below 30 % (random letters, and decryptions
// with a wrong key of every cipher's text).
Figure readings(bool real, int texts) {
    std::mt19937_64 random(seed);
    int count = 0, as_wanted = 0;
    double worst = real ? 100 : 0;
    const auto judge = [&](double percent) {
        ++count;
        as_wanted += real ? percent > 80 : percent < 30;
        worst = real ? std::min(worst, percent) : std::max(worst, percent);
    };
    for (int i = 0; i < texts; ++i)
        for (Language language : {Language::russian, Language::english}) {
            const auto length = std::uniform_int_distribution<std::size_t>(100, 1000)(random);
            const std::u32string text = bench::sample(corpora().of(language), length, random);
            if (real) {
                judge(analysis::reading_of(text).likeness_percent);
                std::u32string run_together;
                for (char32_t c : text)
                    if (analysis::letter_index(language, c) != analysis::not_a_letter)
                        run_together.push_back(c);
                judge(analysis::reading_of(field(run_together)).likeness_percent);
                continue;
            }
            judge(analysis::reading_of(random_words(language, length, random)).likeness_percent);
            for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
                if (cipher.key == ciphers::KeyKind::none)
                    continue;
                const bool shift = cipher.id == CipherId::caesar;
                const std::u32string key = field(shift ? shifts(1, 4289)(language, random)
                                                       : dictionary_word(language, random));
                std::u32string wrong = field(shift ? shifts(1, 4289)(language, random)
                                                   : random_keys(3, 12)(language, random));
                const std::u32string encrypted = field(*cipher.encrypt(text, key));
                if (letters_of(cipher.decrypt(encrypted, wrong)) !=
                    letters_of(cipher.decrypt(encrypted, key)))
                    judge(analysis::reading_of_key(cipher.id, encrypted,
                                                   wrong.substr(0, wrong.size() - 1))
                              .likeness_percent);
            }
        }
    const double share = static_cast<double>(as_wanted) / count;
    char text[160];
    std::snprintf(text, sizeof text, "%s of %d (%s %.1f %%)", percent(share).c_str(), count,
                  real ? "lowest" : "highest", worst);
    return {text, share >= 0.99};
}

// --- The rows -------------------------------------------------------------

struct Goal {
    std::string cipher, text, key, length, goal;
    std::function<Figure(int scale)> measure;
};

std::function<std::u32string(Language, std::mt19937_64 &)> prose(std::size_t characters) {
    return [characters](Language language, std::mt19937_64 &random) {
        return bench::sample(corpora().of(language), characters, random);
    };
}

std::vector<Goal> goals() {
    const std::vector<Language> both{Language::russian, Language::english};
    std::vector<Goal> rows;
    rows.push_back({"every cipher", "real decryption: ru, en prose, with and without spaces", "-",
                    "100-1000 chars", "reads above 80 % in >= 99 %",
                    [](int scale) { return readings(true, 200 * scale); }});
    rows.push_back({"every cipher",
                    "random letters; every cipher's text decrypted with a wrong key", "-",
                    "100-1000 chars", "reads below 30 % in >= 99 %",
                    [](int scale) { return readings(false, 100 * scale); }});
    // Caesar: windows of prose as they come (digits where the texts have them),
    // keys drawn from every shift the alphabets can tell apart (1–4289) and
    // from the shifts within the Russian alphabet (1–32).
    for (const auto &[range, most] : caesar_ranges)
        rows.push_back({"Caesar", "ru, en prose (digits as they come)", range, "20 chars",
                        ">= 97 % exact", [most](int scale) {
                            return exact_share({CipherId::caesar, prose(20), caesar_shifts(most),
                                                Shown::as_encrypted, 400},
                                               {Language::russian, Language::english}, 0.97, scale);
                        }});
    for (const auto &[range, most] : caesar_ranges)
        rows.push_back({"Caesar", "ru, en prose windows holding a number", range, "20 chars",
                        ">= 97 % exact", [most](int scale) {
                            const auto holding_a_number = [](Language language,
                                                             std::mt19937_64 &random) {
                                return sample_holding(corpora().of(language), 20, is_digit, random);
                            };
                            return exact_share({CipherId::caesar, holding_a_number,
                                                caesar_shifts(most), Shown::as_encrypted, 200},
                                               {Language::russian, Language::english}, 0.97, scale);
                        }});
    for (const auto &[range, most] : caesar_ranges)
        rows.push_back({"Caesar", "Russian prose holding Latin words or digits", range, "200 chars",
                        ">= 99 % exact", [most](int scale) {
                            const auto holding = [](Language, std::mt19937_64 &random) {
                                return sample_holding(corpora().russian_with_latin, 200,
                                                      is_latin_or_digit, random);
                            };
                            return exact_share({CipherId::caesar, holding, caesar_shifts(most),
                                                Shown::as_encrypted, 400},
                                               {Language::russian}, 0.99, scale);
                        }});
    rows.push_back({"Vigenère", "ru, en prose", "dictionary word", "80 chars", ">= 90 % exact",
                    [both](int scale) {
                        return exact_share({CipherId::vigenere, prose(80), dictionary_word,
                                            Shown::as_encrypted, 200},
                                           both, 0.90, scale);
                    }});
    rows.push_back({"Vigenère", "ru, en prose", "random, 1-12 letters", "200 chars",
                    ">= 90 % exact", [both](int scale) {
                        return exact_share({CipherId::vigenere, prose(200), random_keys(1, 12),
                                            Shown::as_encrypted, 200},
                                           both, 0.90, scale);
                    }});
    rows.push_back({"Vigenère", "ru, en prose, cipher text in capitals", "dictionary word",
                    "300 chars", ">= 90 % exact", [both](int scale) {
                        return exact_share({CipherId::vigenere, prose(300), dictionary_word,
                                            Shown::in_capitals, 200},
                                           both, 0.90, scale);
                    }});
    rows.push_back(
        {"Vigenère", "en prose", "dictionary word", "50 chars",
         "exit 0 with a nonsense key (< half the characters right) in <= 1 %", [](int scale) {
             const Tally tally = exact_trials(
                 {CipherId::vigenere, prose(50), dictionary_word, Shown::as_encrypted, 400},
                 Language::english, scale);
             const double nonsense = tally.share(tally.nonsense);
             return Figure{"nonsense key in " + percent(nonsense) + " of " +
                               std::to_string(tally.texts) + "; a key one or more letters off in " +
                               percent(tally.share(tally.keyed - tally.exact - tally.nonsense)) +
                               ", exact " + percent(tally.share(tally.exact)) + ", no key " +
                               percent(tally.share(tally.texts - tally.keyed)),
                           nonsense <= 0.01};
         }});
    // Every cipher: texts that are not its cipher texts. The grid searches run
    // with a time limit of 10 s here, so that the row takes minutes.
    for (const analysis::KeySearch &row : analysis::all_key_searches()) {
        if (row.search == nullptr)
            continue;
        const CipherId id = row.cipher;
        const bool timed = row.time_limited;
        rows.push_back({std::string(row.name),
                        "plain text, random letters, every other cipher's text (ru, en)", "-",
                        "100-1000 chars", "exit 0 in <= 1 %", [id, timed](int scale) {
                            return keys_for_other_texts_share(id, timed ? 3 : 50, 10, scale);
                        }});
    }
    return rows;
}

} // namespace

int main(int argc, char **argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const std::string only = argc > 2 ? argv[2] : "";
    const Corpora &all = corpora();
    for (const Corpus *corpus : {&all.russian, &all.english, &all.russian_with_latin})
        std::printf("texts: %s (%zu characters)\n", corpus->source.c_str(), corpus->text.size());
    std::printf("dictionary words: %zu Russian, %zu English (the grid searches' word lists)\n",
                all.russian_words.size(), all.english_words.size());
    std::printf("seed %llu, %d times the texts\n\n", static_cast<unsigned long long>(seed), scale);
    int unmet = 0;
    for (const Goal &goal : goals()) {
        const std::string name = goal.cipher + " | " + goal.text + " | " + goal.key + " | " +
                                 goal.length + " | " + goal.goal;
        if (!only.empty() && name.find(only) == std::string::npos)
            continue;
        const Figure figure = goal.measure(scale);
        unmet += !figure.met;
        std::printf("%s | %s | %s\n", name.c_str(), figure.text.c_str(),
                    figure.met ? "met" : "NOT MET");
        std::fflush(stdout);
    }
    std::printf("\n%d goal(s) not met\n", unmet);
    return 0;
}

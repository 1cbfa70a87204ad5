// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/breaking_texts.h"

#include "ciphers/alphabets.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool is_white(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == U'\f';
}

void append_collapsed(std::u32string_view text, std::u32string &out) {
    for (char32_t c : text) {
        if (is_white(c)) {
            if (!out.empty() && out.back() != U' ')
                out.push_back(U' ');
        } else {
            out.push_back(c);
        }
    }
    if (!out.empty() && out.back() != U' ')
        out.push_back(U' ');
}

// A GNU message catalogue's (.mo) strings of one table (the originals at
// offset 12, the translations at 16), entry by entry, each entry's plural
// forms apart; the header entry left out.
std::vector<std::vector<std::string>> catalogue_table(const std::string &mo,
                                                      std::size_t table_offset) {
    std::vector<std::vector<std::string>> result;
    const auto word = [&](std::size_t at) {
        std::uint32_t value;
        std::memcpy(&value, mo.data() + at, 4);
        return value;
    };
    if (mo.size() < 28 || word(0) != 0x950412de)
        return result;
    const std::uint32_t count = word(8), table = word(table_offset);
    for (std::uint32_t i = 1; i < count; ++i) { // entry 0 is the header
        const std::uint32_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
        if (offset + length > mo.size())
            break;
        const std::string text = mo.substr(offset, length);
        std::vector<std::string> &forms = result.emplace_back();
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\0', start), text.size());
            forms.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return result;
}

std::vector<std::u32string> words_of(std::u32string_view text, std::u32string_view letters) {
    std::set<std::u32string> words;
    std::u32string word;
    const std::u32string lower = ciphers::lower_case(text);
    for (char32_t c : lower + U" ") {
        if (letters.find(c) != std::u32string_view::npos) {
            word.push_back(c);
            continue;
        }
        if (word.size() >= 3 && word.size() <= 12)
            words.insert(word);
        word.clear();
    }
    return {words.begin(), words.end()};
}

using Catalogues = std::vector<std::string>;

const Catalogues benchmark_catalogues{"coreutils", "dpkg",      "bash",      "tar", "grep",
                                      "sed",       "findutils", "diffutils", "apt", "libapt-pkg6.0",
                                      "adduser",   "Linux-PAM", "shadow"};

const std::string catalogue_source =
    "the Russian translations in /usr/share/locale/ru/LC_MESSAGES/{coreutils,dpkg,bash,tar,grep,"
    "sed,findutils,diffutils,apt,libapt-pkg6.0,adduser,Linux-PAM,shadow}.mo";

// The catalogues the constants of reading and of the key searches are fitted
// on: none of the benchmark's. The first ones come with the packages the
// program is built and tested with (libc-l10n, gettext, binutils-common,
// libdpkg-perl, appstream); the others are read when installed.
const Catalogues calibration_catalogues{"libc",   "gettext-tools", "binutils", "bfd",        "ld",
                                        "gas",    "gprof",         "dpkg-dev", "appstream",  "make",
                                        "git",    "glib20",        "gtk20",    "systemd",    "wget",
                                        "man-db", "PackageKit",    "psql-15",  "postgres-15"};

const fs::path russian_messages = "/usr/share/locale/ru/LC_MESSAGES";

fs::path catalogue_path(const std::string &name) {
    return russian_messages / (name + ".mo");
}

std::string names_of_present(const Catalogues &names) {
    std::string joined;
    for (const std::string &name : names)
        if (fs::exists(catalogue_path(name)))
            joined += (joined.empty() ? "" : ",") + name;
    return russian_messages.string() + "/{" + joined + "}.mo";
}

long latin_letters(std::u32string_view text) {
    return std::count_if(text.begin(), text.end(), [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    });
}

long cyrillic_letters(std::u32string_view text) {
    return std::count_if(text.begin(), text.end(),
                         [](char32_t c) { return c >= 0x400 && c < 0x460; });
}

// Which side of the catalogues' entries a corpus takes: the Russian
// translations, or the English originals of the translations taken.
enum class Side { translations, originals };

// Appends the catalogues' messages whose translation `wanted` takes, given
// the translation and its counts of Latin and Cyrillic letters. An original
// is taken in its singular form, without its context, when it has ten Latin
// letters and no Cyrillic one.
template <typename Wanted>
void append_messages(const Catalogues &names, Wanted wanted, std::u32string &out,
                     Side side = Side::translations) {
    const auto wanted_text = [&](const std::string &message) {
        const std::u32string text = ciphers::decoded_leniently(message, ciphers::IllFormed::skip);
        return wanted(message, latin_letters(text), cyrillic_letters(text));
    };
    for (const std::string &name : names) {
        if (!fs::exists(catalogue_path(name)))
            continue;
        const std::string mo = read_file(catalogue_path(name));
        const auto translated = catalogue_table(mo, 16);
        if (side == Side::translations) {
            for (const auto &forms : translated)
                for (const std::string &message : forms)
                    if (wanted_text(message))
                        append_collapsed(
                            ciphers::decoded_leniently(message, ciphers::IllFormed::skip), out);
            continue;
        }
        const auto originals = catalogue_table(mo, 12);
        for (std::size_t i = 0; i < std::min(translated.size(), originals.size()); ++i) {
            if (translated[i].empty() || !wanted_text(translated[i].front()))
                continue;
            const std::string &original = originals[i].front();
            const std::u32string text = ciphers::decoded_leniently(
                original.substr(original.find('\x04') + 1), ciphers::IllFormed::skip);
            if (latin_letters(text) >= 10 && cyrillic_letters(text) == 0)
                append_collapsed(text, out);
        }
    }
}

bool without_latin(const std::string &, long latin, long cyrillic) {
    return latin == 0 && cyrillic >= 10;
}

bool with_a_few_latin(const std::string &message, long latin, long cyrillic) {
    return latin > 0 && cyrillic >= 20 && latin * 5 < cyrillic &&
           message.find('%') == std::string::npos;
}

// Every translation of the benchmark's catalogues: a calibration corpus leaves
// out the messages it shares with them (gnulib's, libc's), so that no text
// the constants are fitted on is one the benchmark measures on.
const std::set<std::string> &benchmark_messages() {
    static const std::set<std::string> messages = [] {
        std::set<std::string> all;
        for (const std::string &name : benchmark_catalogues)
            if (fs::exists(catalogue_path(name)))
                for (const auto &forms : catalogue_table(read_file(catalogue_path(name)), 16))
                    all.insert(forms.begin(), forms.end());
        return all;
    }();
    return messages;
}

// A filter of messages, narrowed to those the benchmark does not read.
template <typename Wanted> auto not_in_benchmark(Wanted wanted) {
    return [wanted](const std::string &message, long latin, long cyrillic) {
        return wanted(message, latin, cyrillic) && !benchmark_messages().contains(message);
    };
}

const std::string a_few_latin_letters =
    ", messages with a few Latin letters (fewer than one for five Cyrillic letters: "
    "abbreviations, names, options) and no format directives";

} // namespace

Corpus english_corpus() {
    Corpus corpus{
        analysis::Language::english, "the licences in /usr/share/common-licenses", {}, {}, {}};
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator("/usr/share/common-licenses"))
        if (entry.is_regular_file() && !entry.is_symlink())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files)
        append_collapsed(ciphers::decoded_leniently(read_file(file), ciphers::IllFormed::skip),
                         corpus.text);
    // Dictionary keys: words of the system word list when there is one, else of the corpus.
    const fs::path dictionary = "/usr/share/dict/american-english";
    if (fs::exists(dictionary)) {
        corpus.words_source = dictionary.string() + " (package wamerican)";
        std::u32string list =
            ciphers::decoded_leniently(read_file(dictionary), ciphers::IllFormed::skip);
        for (char32_t &c : list)
            if (c == U'\n')
                c = U' ';
        std::erase_if(list, [](char32_t c) { return c == U'\''; });
        corpus.words = words_of(list, ciphers::alphabets::latin_lower);
    } else {
        corpus.words_source = "the words of the licences";
        corpus.words = words_of(corpus.text, ciphers::alphabets::latin_lower);
    }
    return corpus;
}

Corpus russian_corpus() {
    Corpus corpus{analysis::Language::russian,
                  catalogue_source + ", messages without Latin letters",
                  {},
                  {},
                  "the words of those translations"};
    append_messages(benchmark_catalogues, without_latin, corpus.text);
    // Dictionary keys: the stems of hunspell-ru's dictionary when it is there
    // (its affix flags after '/' dropped), else words of the translations.
    const fs::path dictionary = "/usr/share/hunspell/ru_RU.dic";
    if (fs::exists(dictionary)) {
        corpus.words_source = dictionary.string() + " (package hunspell-ru), lower-case entries";
        std::u32string list;
        for (char32_t c :
             ciphers::decoded_leniently(read_file(dictionary), ciphers::IllFormed::skip)) {
            if (c == U'/')
                list.push_back(U'\t'); // the flags: not letters, so they end the word
            list.push_back(c == U'\n' ? U' ' : c);
        }
        // Entries with capitals are names and abbreviations: left out.
        std::u32string words;
        std::u32string entry;
        for (char32_t c : list + U" ") {
            if (c != U' ') {
                entry.push_back(c);
                continue;
            }
            const bool capital = std::any_of(entry.begin(), entry.end(),
                                             [](char32_t e) { return e >= U'А' && e <= U'Я'; });
            if (!capital)
                words += entry.substr(0, entry.find(U'\t')) + U" ";
            entry.clear();
        }
        corpus.words = words_of(words, ciphers::alphabets::russian_lower);
    } else {
        corpus.words = words_of(corpus.text, ciphers::alphabets::russian_lower);
    }
    return corpus;
}

Corpus russian_with_latin_corpus() {
    Corpus corpus{
        analysis::Language::russian, catalogue_source + a_few_latin_letters, {}, {}, "none"};
    append_messages(benchmark_catalogues, with_a_few_latin, corpus.text);
    return corpus;
}

Corpus russian_calibration_corpus() {
    Corpus corpus{analysis::Language::russian,
                  "the Russian translations in " + names_of_present(calibration_catalogues) +
                      ", messages without Latin letters that the benchmark's catalogues lack",
                  {},
                  {},
                  "the words of those translations"};
    append_messages(calibration_catalogues, not_in_benchmark(without_latin), corpus.text);
    corpus.words = words_of(corpus.text, ciphers::alphabets::russian_lower);
    return corpus;
}

Corpus english_calibration_corpus() {
    Corpus corpus{analysis::Language::english,
                  "the English originals in " + names_of_present(calibration_catalogues) +
                      " of the Russian calibration corpus's messages",
                  {},
                  {},
                  "the words of those originals"};
    append_messages(calibration_catalogues, not_in_benchmark(without_latin), corpus.text,
                    Side::originals);
    corpus.words = words_of(corpus.text, ciphers::alphabets::latin_lower);
    return corpus;
}

Corpus russian_with_latin_calibration_corpus() {
    Corpus corpus{analysis::Language::russian,
                  "the Russian translations in " + names_of_present(calibration_catalogues) +
                      a_few_latin_letters + ", none of them in the benchmark's catalogues",
                  {},
                  {},
                  "none"};
    append_messages(calibration_catalogues, not_in_benchmark(with_a_few_latin), corpus.text);
    return corpus;
}

std::u32string sample(const Corpus &corpus, std::size_t characters, std::mt19937_64 &random) {
    if (corpus.text.size() < characters * 2)
        throw std::runtime_error("the corpus is too small: " + corpus.source);
    std::uniform_int_distribution<std::size_t> start(0, corpus.text.size() - characters * 2);
    std::size_t at = start(random);
    while (corpus.text[at] != U' ')
        ++at;
    std::u32string text = corpus.text.substr(at + 1, characters);
    text.push_back(U'\n');
    return text;
}

std::u32string random_letters(analysis::Language language, std::size_t shortest,
                              std::size_t longest, std::mt19937_64 &random) {
    const std::u32string_view letters = language == analysis::Language::russian
                                            ? ciphers::alphabets::russian_lower
                                            : ciphers::alphabets::latin_lower;
    const auto length = std::uniform_int_distribution<std::size_t>(shortest, longest)(random);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::u32string key;
    for (std::size_t i = 0; i < length; ++i)
        key.push_back(letters[letter(random)]);
    return key;
}

std::u32string field(std::u32string_view text) {
    std::u32string result(text);
    if (result.empty() || result.back() != U'\n')
        result.push_back(U'\n');
    return result;
}

std::u32string random_words(analysis::Language language, std::size_t characters,
                            std::mt19937_64 &random) {
    const std::u32string_view letters = analysis::lower_letters(language);
    std::u32string text;
    while (text.size() < characters) {
        for (auto n = std::uniform_int_distribution<int>(2, 9)(random); n > 0; --n)
            text.push_back(
                letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)]);
        text.push_back(U' ');
    }
    text.resize(characters);
    return field(text);
}

} // namespace bench

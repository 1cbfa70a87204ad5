// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/language_model.h"

#include "ciphers/alphabets.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace analysis {
namespace {

// The generated tables: pieces of text, see tools/build_language_model.cpp.
// Plain pointers, not constexpr string views: measuring pieces this long at
// compile time is past clang's constexpr step limit.
const char *const russian_table[] = {
#include "analysis/data/russian.inc"
};
const char *const english_table[] = {
#include "analysis/data/english.inc"
};

std::span<const char *const> table_of(Language language) {
    return language == Language::russian ? std::span<const char *const>(russian_table)
                                         : std::span<const char *const>(english_table);
}

long long number_at(std::string_view text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// What a line reader wants next: the next line, or the next section's header
// (the lines of a section it does not read are passed over unread).
enum class Next { line, section };

// Calls read_line for each line of the table's pieces, passing over the rest
// of a section when it says so: a header is the one kind of line that starts
// with '['.
template <typename LineReader> void for_each_line(Language language, LineReader &&read_line) {
    for (const std::string_view piece : table_of(language)) {
        std::size_t start = 0;
        while (start < piece.size()) {
            std::size_t end = piece.find('\n', start);
            if (end == std::string_view::npos)
                end = piece.size();
            if (read_line(piece.substr(start, end - start)) == Next::section)
                end = std::min(piece.find("\n[", end), piece.size());
            start = end + 1;
        }
    }
}

enum class Section { none, letters, cycle, quadgrams, letter_quadgrams, digits };

Section section_named(std::string_view line) {
    if (line == "[letters]")
        return Section::letters;
    if (line == "[cycle]")
        return Section::cycle;
    if (line == "[quadgrams]")
        return Section::quadgrams;
    if (line == "[letter quadgrams]")
        return Section::letter_quadgrams;
    return line == "[digits]" ? Section::digits : Section::none;
}

int digit_symbol(char c) {
    return c == '_' ? LanguageModel::number_edge : c - '0';
}

// A line of the table: a token (symbols, or a cycle member's code in
// hexadecimal) and its count.
struct TableLine {
    std::string_view token;
    double count;
};

// The count is the line's last run of digits, after a space or (for
// quadgrams, whose symbols are never digits) straight after them.
TableLine split_line(std::string_view line) {
    const std::size_t last_non_digit = line.find_last_not_of("0123456789");
    return {line.substr(0, line[last_non_digit] == ' ' ? last_non_digit : last_non_digit + 1),
            static_cast<double>(number_at(line.substr(last_non_digit + 1)))};
}

} // namespace

// What the table counts: the letters and the space, the cycle's members and
// the quadgrams seen (by their flat index).
struct LanguageModel::TableCounts {
    std::vector<double> letters;
    std::vector<double> cycle;
    std::vector<std::pair<std::size_t, double>> quadgrams; // of the model's spacing
    double quadgram_total = 0;
};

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

LanguageModel::LanguageModel(Language language, Spacing spacing)
    : language_(language), spacing_(spacing), letters_(lower_letters(language)) {
    static_assert(not_a_symbol == not_a_letter);
    const TableCounts counts = read_table();
    set_quadgrams(counts);
    set_letter_frequencies(counts);
    set_cycle_frequencies(counts);
    set_digit_probabilities();
    set_mean_of_noise();
}

LanguageModel::TableCounts LanguageModel::read_table() const {
    const auto n = static_cast<std::size_t>(symbol_count());
    const std::u32string_view cycle = ciphers::alphabets::vigenere_symbol_cycle;
    TableCounts counts{std::vector<double>(n, 0), std::vector<double>(cycle.size(), 0), {}, 0};
    const Section own_quadgrams =
        spacing_ == Spacing::spaced ? Section::quadgrams : Section::letter_quadgrams;
    std::u32string characters; // of a line's symbols, reused
    Section section = Section::none;
    for_each_line(language_, [&](std::string_view line) {
        if (line.empty())
            return Next::line;
        if (line.front() == '[')
            section = section_named(line);
        // The other spacing's quadgrams, and the digits, read for both
        // languages at once (see digit_pair_counts), are passed over.
        if (section == Section::none || section == Section::digits ||
            ((section == Section::quadgrams || section == Section::letter_quadgrams) &&
             section != own_quadgrams))
            return Next::section;
        if (line.front() == '[')
            return Next::line;
        const auto [token, count] = split_line(line);
        if (section == Section::cycle) {
            unsigned code = 0;
            std::from_chars(token.data(), token.data() + token.size(), code, 16);
            if (const auto at = cycle.find(static_cast<char32_t>(code));
                at != std::u32string_view::npos)
                counts.cycle[at] = count;
            return Next::line;
        }
        std::size_t index = 0;
        int symbols = 0;
        characters.clear();
        ciphers::append_decoded(token, characters);
        for (const char32_t c : characters) {
            const int symbol = symbol_of(c == U'_' ? U' ' : c);
            if (symbol == not_a_symbol)
                throw std::logic_error("language model table: unknown symbol");
            index = index * n + static_cast<std::size_t>(symbol);
            ++symbols;
        }
        if (section == Section::letters && symbols == 1) {
            counts.letters[index] = count;
        } else if (section == own_quadgrams && symbols == 4) {
            counts.quadgrams.emplace_back(index, count);
            counts.quadgram_total += count;
        }
        return Next::line;
    });
    return counts;
}

// Quadgrams: log(count / total), the unseen ones a hundredth of a single sighting.
void LanguageModel::set_quadgrams(const TableCounts &counts) {
    const auto n = static_cast<std::size_t>(symbol_count());
    floor_ = static_cast<float>(std::log(0.01 / counts.quadgram_total));
    quadgrams_.assign(n * n * n * n, floor_);
    for (const auto &[index, count] : counts.quadgrams) {
        const double log_p = std::log(count / counts.quadgram_total);
        quadgrams_[index] = static_cast<float>(log_p);
        mean_of_text_ += count / counts.quadgram_total * log_p;
    }
}

void LanguageModel::set_letter_frequencies(const TableCounts &counts) {
    const double without_space =
        std::accumulate(counts.letters.begin(), counts.letters.end(), 0.0) - counts.letters.back();
    const double total =
        spacing_ == Spacing::spaced ? without_space + counts.letters.back() : without_space;
    for (int s = 0; s < symbol_count(); ++s) {
        const double count = s == space() && spacing_ == Spacing::letters_only
                                 ? 0
                                 : counts.letters[static_cast<std::size_t>(s)];
        letter_frequencies_.push_back(count / total);
        if (s != space())
            letter_log_frequencies_.push_back(std::log(std::max(count, 0.5) / without_space));
    }
}

void LanguageModel::set_cycle_frequencies(const TableCounts &counts) {
    const double total = std::accumulate(counts.cycle.begin(), counts.cycle.end(), 0.0);
    for (double count : counts.cycle)
        cycle_log_frequencies_.push_back(std::log(std::max(count, 0.5) / total));
}

namespace {

// The digit pairs of both languages' texts: digits are written alike in both.
std::vector<double> digit_pair_counts() {
    std::vector<double> counts(LanguageModel::digit_symbols * LanguageModel::digit_symbols, 0);
    for (Language language : {Language::russian, Language::english}) {
        bool in_digits = false;
        for_each_line(language, [&](std::string_view line) {
            if (!line.empty() && line.front() == '[')
                in_digits = section_named(line) == Section::digits;
            else if (in_digits && line.size() > 3 && line[2] == ' ')
                counts[static_cast<std::size_t>(
                    digit_symbol(line[0]) * LanguageModel::digit_symbols +
                    digit_symbol(line[1]))] += static_cast<double>(number_at(line.substr(3)));
            return in_digits ? Next::line : Next::section;
        });
    }
    return counts;
}

} // namespace

// Each symbol's followers, with half a sighting for a pair never seen.
void LanguageModel::set_digit_probabilities() {
    const std::vector<double> counts = digit_pair_counts();
    for (int a = 0; a < digit_symbols; ++a) {
        const auto row =
            std::span(counts).subspan(static_cast<std::size_t>(a * digit_symbols), digit_symbols);
        double total = 0;
        for (double count : row)
            total += std::max(count, 0.5);
        for (double count : row)
            digit_log_probabilities_.push_back(std::log(std::max(count, 0.5) / total));
    }
}

// Noise: four symbols drawn independently with the language's frequencies.
void LanguageModel::set_mean_of_noise() {
    const int n = symbol_count();
    const auto &f = letter_frequencies_;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c) {
                const double abc = f[static_cast<std::size_t>(a)] * f[static_cast<std::size_t>(b)] *
                                   f[static_cast<std::size_t>(c)];
                const std::size_t base = static_cast<std::size_t>(((a * n + b) * n + c) * n);
                for (int d = 0; d < n; ++d)
                    mean_of_noise_ += abc * f[static_cast<std::size_t>(d)] *
                                      quadgrams_[base + static_cast<std::size_t>(d)];
            }
}

const LanguageModel &language_model(Language language, Spacing spacing) {
    if (spacing == Spacing::letters_only) {
        if (language == Language::russian) {
            static const LanguageModel russian(Language::russian, Spacing::letters_only);
            return russian;
        }
        static const LanguageModel english(Language::english, Spacing::letters_only);
        return english;
    }
    if (language == Language::russian) {
        static const LanguageModel russian(Language::russian, Spacing::spaced);
        return russian;
    }
    static const LanguageModel english(Language::english, Spacing::spaced);
    return english;
}

} // namespace analysis

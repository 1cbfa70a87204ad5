// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/model_tables.h"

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

long long number_at(std::string_view text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// What a line reader wants next: the next line, or the next section's header
// (the lines of a section it does not read are passed over unread).
enum class Next { line, section };

// Calls read_line for each line of the table, passing over the rest of a
// section when it says so: a header is the one kind of line that starts
// with '['.
template <typename LineReader> void for_each_line(std::string_view table, LineReader &&read_line) {
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos)
            end = table.size();
        if (read_line(table.substr(start, end - start)) == Next::section)
            end = std::min(table.find("\n[", end), table.size());
        start = end + 1;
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

// What the table counts: the letters and the space, the cycle's members and
// the quadgrams seen (by their flat index).
struct TableCounts {
    std::vector<double> letters;
    std::vector<double> cycle;
    std::vector<std::pair<std::size_t, double>> quadgrams; // of the model's spacing
    double quadgram_total = 0;
};

// The symbols of a language, as LanguageModel numbers them.
struct Symbols {
    Language language;
    int count() const { return static_cast<int>(lower_letters(language).size()) + 1; }
    int space() const { return count() - 1; }
    int of(char32_t lower) const {
        return lower == U' ' ? space() : lower_letter_index(language, lower);
    }
};

// The index of a line's quadgram or letter; its symbol count in `symbols`.
std::size_t flat_index(std::string_view token, Symbols language, std::u32string &characters,
                       int &symbols) {
    const auto n = static_cast<std::size_t>(language.count());
    std::size_t index = 0;
    symbols = 0;
    characters.clear();
    ciphers::append_decoded(token, characters);
    for (const char32_t c : characters) {
        const int symbol = language.of(c == U'_' ? U' ' : c);
        if (symbol == LanguageModel::not_a_symbol)
            throw std::logic_error("language model table: unknown symbol");
        index = index * n + static_cast<std::size_t>(symbol);
        ++symbols;
    }
    return index;
}

void count_cycle_member(std::string_view token, double count, TableCounts &counts) {
    const std::u32string_view cycle = ciphers::alphabets::vigenere_symbol_cycle;
    unsigned code = 0;
    std::from_chars(token.data(), token.data() + token.size(), code, 16);
    if (const auto at = cycle.find(static_cast<char32_t>(code)); at != std::u32string_view::npos)
        counts.cycle[at] = count;
}

TableCounts read_table(std::string_view table, Language language, Spacing spacing) {
    const Symbols symbols_of{language};
    const auto n = static_cast<std::size_t>(symbols_of.count());
    const std::size_t cycle_size = ciphers::alphabets::vigenere_symbol_cycle.size();
    TableCounts counts{std::vector<double>(n, 0), std::vector<double>(cycle_size, 0), {}, 0};
    const Section own_quadgrams =
        spacing == Spacing::spaced ? Section::quadgrams : Section::letter_quadgrams;
    std::u32string characters; // of a line's symbols, reused
    Section section = Section::none;
    for_each_line(table, [&](std::string_view line) {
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
            count_cycle_member(token, count, counts);
            return Next::line;
        }
        int symbols = 0;
        const std::size_t index = flat_index(token, symbols_of, characters, symbols);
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
void set_quadgrams(const TableCounts &counts, std::size_t n, LanguageModelNumbers &numbers) {
    numbers.floor = static_cast<float>(std::log(0.01 / counts.quadgram_total));
    numbers.quadgrams.assign(n * n * n * n, numbers.floor);
    for (const auto &[index, count] : counts.quadgrams) {
        const double log_p = std::log(count / counts.quadgram_total);
        numbers.quadgrams[index] = static_cast<float>(log_p);
        numbers.mean_of_text += count / counts.quadgram_total * log_p;
    }
}

void set_letter_frequencies(const TableCounts &counts, Spacing spacing,
                            LanguageModelNumbers &numbers) {
    const double without_space =
        std::accumulate(counts.letters.begin(), counts.letters.end(), 0.0) - counts.letters.back();
    const double total =
        spacing == Spacing::spaced ? without_space + counts.letters.back() : without_space;
    const std::size_t space = counts.letters.size() - 1;
    for (std::size_t s = 0; s < counts.letters.size(); ++s) {
        const double count = s == space && spacing == Spacing::letters_only ? 0 : counts.letters[s];
        numbers.letter_frequencies.push_back(count / total);
        if (s != space)
            numbers.letter_log_frequencies.push_back(
                std::log(std::max(count, 0.5) / without_space));
    }
}

void set_cycle_frequencies(const TableCounts &counts, LanguageModelNumbers &numbers) {
    const double total = std::accumulate(counts.cycle.begin(), counts.cycle.end(), 0.0);
    for (double count : counts.cycle)
        numbers.cycle_log_frequencies.push_back(std::log(std::max(count, 0.5) / total));
}

// The digit pairs of both languages' tables: digits are written alike in both.
std::vector<double> digit_pair_counts(std::string_view russian_table,
                                      std::string_view english_table) {
    constexpr int symbols = LanguageModel::digit_symbols;
    std::vector<double> counts(symbols * symbols, 0);
    for (std::string_view table : {russian_table, english_table}) {
        bool in_digits = false;
        for_each_line(table, [&](std::string_view line) {
            if (!line.empty() && line.front() == '[')
                in_digits = section_named(line) == Section::digits;
            else if (in_digits && line.size() > 3 && line[2] == ' ')
                counts[static_cast<std::size_t>(digit_symbol(line[0]) * symbols +
                                                digit_symbol(line[1]))] +=
                    static_cast<double>(number_at(line.substr(3)));
            return in_digits ? Next::line : Next::section;
        });
    }
    return counts;
}

// Each symbol's followers, with half a sighting for a pair never seen.
void set_digit_probabilities(const std::vector<double> &counts, LanguageModelNumbers &numbers) {
    constexpr int symbols = LanguageModel::digit_symbols;
    for (int a = 0; a < symbols; ++a) {
        const auto row = std::span(counts).subspan(static_cast<std::size_t>(a * symbols), symbols);
        double total = 0;
        for (double count : row)
            total += std::max(count, 0.5);
        for (double count : row)
            numbers.digit_log_probabilities.push_back(std::log(std::max(count, 0.5) / total));
    }
}

// Noise: four symbols drawn independently with the language's frequencies.
void set_mean_of_noise(std::size_t n, LanguageModelNumbers &numbers) {
    const auto &f = numbers.letter_frequencies;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            for (std::size_t c = 0; c < n; ++c) {
                const double abc = f[a] * f[b] * f[c];
                const std::size_t base = ((a * n + b) * n + c) * n;
                for (std::size_t d = 0; d < n; ++d)
                    numbers.mean_of_noise += abc * f[d] * numbers.quadgrams[base + d];
            }
}

} // namespace

std::string table_text(std::string_view file) {
    std::string text;
    std::size_t at = 0;
    while ((at = file.find("R\"(", at)) != std::string_view::npos) {
        const std::size_t end = file.find(")\"", at);
        if (end == std::string_view::npos)
            throw std::logic_error("model table: a piece without its end");
        text += file.substr(at + 3, end - at - 3);
        at = end + 2;
    }
    return text;
}

LanguageModelNumbers numbers_of_tables(Language language, Spacing spacing,
                                       std::string_view russian_table,
                                       std::string_view english_table) {
    const TableCounts counts = read_table(
        language == Language::russian ? russian_table : english_table, language, spacing);
    const std::size_t n = counts.letters.size();
    LanguageModelNumbers numbers;
    set_quadgrams(counts, n, numbers);
    set_letter_frequencies(counts, spacing, numbers);
    set_cycle_frequencies(counts, numbers);
    set_digit_probabilities(digit_pair_counts(russian_table, english_table), numbers);
    set_mean_of_noise(n, numbers);
    return numbers;
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vigenere_lessons.h"

#include "analysis/language_model.h"
#include "analysis/shift_streams.h"
#include "analysis/vigenere_key_fit.h"
#include "analysis/vigenere_text.h"
#include "ciphers/alphabets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace analysis {
namespace {

using namespace shift_streams;

constexpr std::size_t places_read = 20'000;
constexpr std::size_t shortest_repeat = 3;

std::vector<std::uint8_t> symbols_of(const VigenereText &text) {
    const std::size_t places = std::min(text.group.size(), places_read);
    std::vector<std::uint8_t> symbols(places);
    for (std::size_t k = 0; k < places; ++k)
        symbols[k] = static_cast<std::uint8_t>(text.group[k] * 40 + text.index[k]);
    return symbols;
}

char32_t character_of(const VigenereText &text, std::size_t place) {
    const std::size_t index = text.index[place];
    switch (text.group[place]) {
    case 0:
        return lower_letters(Language::russian)[index];
    case 1:
        return lower_letters(Language::english)[index];
    default:
        return ciphers::alphabets::vigenere_symbol_cycle[index];
    }
}

// The repeat that starts at both places, as long as it goes.
KasiskiRepeat repeat_at(const VigenereText &text, const std::vector<std::uint8_t> &symbols,
                        std::size_t first, std::size_t second, std::size_t longest_length) {
    std::size_t length = shortest_repeat;
    while (second + length < symbols.size() && symbols[first + length] == symbols[second + length])
        ++length;
    KasiskiRepeat repeat{.first = first, .second = second, .distance = second - first};
    for (std::size_t k = first; k < first + length; ++k)
        repeat.characters.push_back(character_of(text, k));
    for (std::size_t d = 2; d <= longest_length; ++d)
        if (repeat.distance % d == 0)
            repeat.divisors.push_back(d);
    return repeat;
}

// Where each run of three stands, in order.
std::unordered_map<std::uint32_t, std::vector<std::size_t>>
places_of_trigrams(const std::vector<std::uint8_t> &symbols) {
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> places;
    for (std::size_t k = 0; k + shortest_repeat <= symbols.size(); ++k)
        places[static_cast<std::uint32_t>(symbols[k] << 16 | symbols[k + 1] << 8 | symbols[k + 2])]
            .push_back(k);
    return places;
}

double sum_of_squares(std::span<const double> frequencies) {
    double sum = 0;
    for (double f : frequencies)
        sum += f * f;
    return sum;
}

// The chance that two of a language's letters (without the space) are alike.
double letter_coincidence(Language language) {
    const auto logs = language_model(language).letter_log_frequencies();
    double sum = 0;
    for (double l : logs)
        sum += std::exp(2 * l);
    return sum;
}

double cycle_coincidence(Language language) {
    const auto logs = language_model(language).cycle_log_frequencies();
    std::vector<double> frequencies;
    double total = 0;
    for (double l : logs)
        total += frequencies.emplace_back(std::exp(l));
    for (double &f : frequencies)
        f /= total; // the floor makes them sum a little above 1
    return sum_of_squares(frequencies);
}

} // namespace

KasiskiTable kasiski_table(std::u32string_view cipher_text, std::size_t longest_length,
                           std::size_t most_listed) {
    const VigenereText text = read_vigenere_text(cipher_text);
    const std::vector<std::uint8_t> symbols = symbols_of(text);
    KasiskiTable table;
    table.support.assign(longest_length + 1, 0);
    for (const auto &[trigram, places] : places_of_trigrams(symbols)) {
        for (std::size_t i = 0; i + 1 < places.size(); ++i) {
            const std::size_t first = places[i], second = places[i + 1];
            // Part of a longer repeat that starts a place earlier.
            if (first > 0 && symbols[first - 1] == symbols[second - 1])
                continue;
            table.repeats.push_back(repeat_at(text, symbols, first, second, longest_length));
            for (std::size_t d = 1; d <= longest_length; ++d)
                table.support[d] += (second - first) % d == 0;
        }
    }
    std::sort(table.repeats.begin(), table.repeats.end(),
              [](const KasiskiRepeat &a, const KasiskiRepeat &b) {
                  if (a.characters.size() != b.characters.size())
                      return a.characters.size() > b.characters.size();
                  return a.first != b.first ? a.first < b.first : a.second < b.second;
              });
    if (table.repeats.size() > most_listed) {
        table.left_out = table.repeats.size() - most_listed;
        table.repeats.resize(most_listed);
    }
    return table;
}

CoincidenceReferences coincidence_references(std::u32string_view cipher_text) {
    const VigenereText text = read_vigenere_text(cipher_text);
    const auto places = static_cast<double>(text.group.size());
    if (places == 0)
        return {};
    const double russian = static_cast<double>(text.russian_letters()) / places;
    const double latin = static_cast<double>(text.latin_letters()) / places;
    const double letters = russian + latin, cycle = 1 - letters;
    const auto prose = [&](Language language) {
        return letters * letters * letter_coincidence(language) +
               cycle * cycle * cycle_coincidence(language);
    };
    return {.russian = prose(Language::russian),
            .english = prose(Language::english),
            .random = russian * russian / russian_size + latin * latin / latin_size +
                      cycle * cycle / cycle_size,
            .language = russian >= latin ? Language::russian : Language::english};
}

VigenereColumns vigenere_columns(std::u32string_view cipher_text, std::size_t length) {
    const VigenereText text = read_vigenere_text(cipher_text);
    VigenereColumns columns;
    columns.language =
        text.russian_letters() >= text.latin_letters() ? Language::russian : Language::english;
    const bool russian = columns.language == Language::russian;
    const int values = text.russian_letters() > 0 ? russian_size : latin_size;
    columns.counts.assign(length, std::vector<int>(russian ? russian_size : latin_size, 0));
    for (std::size_t k = 0; k < text.group.size(); ++k)
        if (text.group[k] == (russian ? 0 : 1))
            ++columns.counts[k % length][text.index[k]];
    columns.best_values = FrequencyFit(text, length, values, columns.language).best_key();
    columns.key = vigenere_key_text(columns.best_values, columns.language);
    return columns;
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vigenere_key_fit.h"

#include "analysis/scorer.h"

namespace analysis {

using namespace shift_streams;

namespace {

void shift_column(const LetterStream &stream, const std::vector<std::size_t> &members,
                  std::vector<std::uint8_t> &plain, int v, int size) {
    for (std::size_t i : members)
        plain[i] = static_cast<std::uint8_t>(modulo(stream.symbols[i] - v, size));
}

} // namespace

std::u32string vigenere_key_text(const std::vector<int> &key, Language majority) {
    std::u32string written;
    for (int v : key)
        written.push_back(lower_letters(majority == Language::russian || v >= latin_size
                                            ? Language::russian
                                            : Language::english)[static_cast<std::size_t>(v)]);
    return written;
}

// --- FrequencyFit ---------------------------------------------------------------

FrequencyFit::FrequencyFit(const VigenereText &text, std::size_t length, int values,
                           Language majority)
    : length_(length), values_(values), russian_(language_model(Language::russian)),
      english_(language_model(Language::english)),
      cycle_log_(language_model(majority).cycle_log_frequencies()),
      ru_counts_(length, std::vector<int>(russian_size, 0)),
      en_counts_(length, std::vector<int>(latin_size, 0)),
      cycle_counts_(length, std::vector<int>(cycle_size, 0)) {
    for (std::size_t k = 0; k < text.group.size(); ++k) {
        auto &counts = text.group[k] == 0   ? ru_counts_
                       : text.group[k] == 1 ? en_counts_
                                            : cycle_counts_;
        ++counts[k % length][text.index[k]];
    }
}

std::vector<int> FrequencyFit::best_key(double *total) const {
    std::vector<int> key(length_, 0);
    if (total)
        *total = 0;
    for (std::size_t j = 0; j < length_; ++j) {
        double best = -1e300;
        for (int v = 0; v < values_; ++v) {
            const double column_fit = fit(j, v);
            if (column_fit > best + 1e-9) {
                best = column_fit;
                key[j] = v;
            }
        }
        if (total)
            *total += best;
    }
    return key;
}

double FrequencyFit::fit(std::size_t j, int v) const {
    double sum = 0;
    const auto ru_log = russian_.letter_log_frequencies();
    const auto en_log = english_.letter_log_frequencies();
    for (int i = 0; i < russian_size; ++i)
        if (const int c = ru_counts_[j][static_cast<std::size_t>(i)])
            sum += c * ru_log[static_cast<std::size_t>(modulo(i - v, russian_size))];
    for (int i = 0; i < latin_size; ++i)
        if (const int c = en_counts_[j][static_cast<std::size_t>(i)])
            sum += c * en_log[static_cast<std::size_t>(modulo(i - v, latin_size))];
    return sum + cycle_fit(j, v);
}

double FrequencyFit::cycle_fit(std::size_t j, int v) const {
    double sum = 0;
    for (int i = 0; i < cycle_size; ++i)
        if (const int c = cycle_counts_[j][static_cast<std::size_t>(i)])
            sum += c * cycle_log_[static_cast<std::size_t>(modulo(i - v, cycle_size))];
    return sum;
}

// --- KeyPolisher ----------------------------------------------------------------

KeyPolisher::KeyPolisher(const VigenereText &text, std::size_t length, int values,
                         Language majority)
    : text_(text), length_(length), values_(values), frequencies_(text, length, values, majority),
      russian_(language_model(Language::russian)), english_(language_model(Language::english)),
      ru_affected_(affected(text.streams.russian())), en_affected_(affected(text.streams.latin())),
      ru_members_(members(text.streams.russian())), en_members_(members(text.streams.latin())),
      ru_plain_(text.streams.russian().symbols), en_plain_(text.streams.latin().symbols) {}

double KeyPolisher::polish(std::vector<int> &key) {
    set_key(key);
    for (int sweep = 0; sweep < 8; ++sweep) {
        bool changed = false;
        for (std::size_t j = 0; j < length_; ++j) {
            int best_value = key[j];
            double best = column_score(j, key[j]);
            for (int v = 0; v < values_; ++v) {
                if (v == key[j])
                    continue;
                const double score = column_score(j, v);
                if (score > best + 1e-6) {
                    best = score;
                    best_value = v;
                }
            }
            set_column(j, best_value);
            if (best_value != key[j]) {
                key[j] = best_value;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    return total_score(key);
}

double KeyPolisher::total_score(const std::vector<int> &key) {
    set_key(key);
    double score = quadgram_score(russian_, ru_plain_) + quadgram_score(english_, en_plain_);
    for (std::size_t j = 0; j < length_; ++j)
        score += frequencies_.cycle_fit(j, key[j]);
    return score;
}

std::pair<int, double> KeyPolisher::runner_up(const std::vector<int> &key, std::size_t j) {
    set_key(key);
    int best_value = -1;
    double best = -1e300;
    for (int v = 0; v < values_; ++v) {
        if (v == key[j])
            continue;
        const double score = column_score(j, v);
        if (score > best) {
            best = score;
            best_value = v;
        }
    }
    const double drop = column_score(j, key[j]) - best;
    set_column(j, key[j]);
    return {best_value, drop};
}

KeyPolisher::Places KeyPolisher::affected(const LetterStream &stream) const {
    Places result(length_);
    if (stream.symbols.size() < 4)
        return result;
    for (std::size_t q = 0; q + 4 <= stream.symbols.size(); ++q)
        for (std::size_t i = q; i < q + 4; ++i)
            if (stream.place[i] >= 0) {
                auto &list = result[static_cast<std::size_t>(stream.place[i]) % length_];
                if (list.empty() || list.back() != q)
                    list.push_back(q);
            }
    return result;
}

KeyPolisher::Places KeyPolisher::members(const LetterStream &stream) const {
    Places result(length_);
    for (std::size_t i = 0; i < stream.symbols.size(); ++i)
        if (stream.place[i] >= 0)
            result[static_cast<std::size_t>(stream.place[i]) % length_].push_back(i);
    return result;
}

void KeyPolisher::set_key(const std::vector<int> &key) {
    for (std::size_t j = 0; j < length_; ++j)
        set_column(j, key[j]);
}

void KeyPolisher::set_column(std::size_t j, int v) {
    shift_column(text_.streams.russian(), ru_members_[j], ru_plain_, v, russian_size);
    shift_column(text_.streams.latin(), en_members_[j], en_plain_, v, latin_size);
}

double KeyPolisher::column_score(std::size_t j, int v) {
    set_column(j, v);
    double score = frequencies_.cycle_fit(j, v);
    for (std::size_t q : ru_affected_[j])
        score +=
            russian_.quadgram(ru_plain_[q], ru_plain_[q + 1], ru_plain_[q + 2], ru_plain_[q + 3]);
    for (std::size_t q : en_affected_[j])
        score +=
            english_.quadgram(en_plain_[q], en_plain_[q + 1], en_plain_[q + 2], en_plain_[q + 3]);
    return score;
}

} // namespace analysis

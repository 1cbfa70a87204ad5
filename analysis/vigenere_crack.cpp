// Breaking Vigenère: the key length by the index of coincidence and Kasiski's
// repeats, each key letter by frequency fit, then a polish by quadgram score.
#include "analysis/shift_crack.h"

#include "analysis/language_model.h"
#include "analysis/scorer.h"
#include "analysis/shift_streams.h"
#include "ciphers/alphabets.h"
#include "ciphers/vigenere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>

namespace analysis {

using namespace shift_streams;

namespace {

// The cipher text as the key sees it: every character of the three groups
// takes the next key place.
struct VigenereText {
    // Per key place, in text order: the group (0 Russian, 1 Latin, 2 cycle)
    // and the index in it.
    std::vector<std::uint8_t> group, index;
    LetterStream ru, en;
    std::size_t russian_letters() const { return ru.letters; }
    std::size_t latin_letters() const { return en.letters; }
};

VigenereText read_vigenere_text(std::u32string_view text) {
    const LanguageModel &russian = language_model(Language::russian);
    const LanguageModel &english = language_model(Language::english);
    const auto ru_space = static_cast<std::uint8_t>(russian.space());
    const auto en_space = static_cast<std::uint8_t>(english.space());
    VigenereText v;
    add_separator(v.ru, ru_space);
    add_separator(v.en, en_space);
    for (char32_t c : text) {
        const int place = static_cast<int>(v.group.size());
        const int r = (c >= U'а' && c <= U'я') || c == U'ё' ? russian_index(c) : -1;
        const int l = c >= U'a' && c <= U'z' ? latin_index(c) : -1;
        const auto s = symbol_cycle.find(c);
        if (r >= 0) {
            v.group.push_back(0);
            v.index.push_back(static_cast<std::uint8_t>(r));
            add_letter(v.ru, r, place);
            add_separator(v.en, en_space);
        } else if (l >= 0) {
            v.group.push_back(1);
            v.index.push_back(static_cast<std::uint8_t>(l));
            add_letter(v.en, l, place);
            add_separator(v.ru, ru_space);
        } else {
            if (s != std::u32string_view::npos) {
                v.group.push_back(2);
                v.index.push_back(static_cast<std::uint8_t>(s));
            }
            add_separator(v.ru, ru_space);
            add_separator(v.en, en_space);
        }
    }
    add_separator(v.ru, ru_space);
    add_separator(v.en, en_space);
    return v;
}

// The mean index of coincidence of the columns of a key length: the chance
// that two characters of one column are the same.
// The index of coincidence and Kasiski's repeats look at the text's first
// places only: on more, the key length stands out no better, only slower.
constexpr std::size_t length_search_places = 50'000;

double index_of_coincidence(const VigenereText &text, std::size_t length) {
    std::vector<std::array<int, 96>> counts(length, std::array<int, 96>{});
    const std::size_t places = std::min(text.group.size(), length_search_places);
    for (std::size_t k = 0; k < places; ++k)
        ++counts[k % length][text.group[k] * 32u + text.index[k]];
    double pairs_alike = 0, pairs = 0;
    for (const auto &column : counts) {
        double size = 0;
        for (int c : column) {
            pairs_alike += static_cast<double>(c) * (c - 1);
            size += c;
        }
        pairs += size * (size - 1);
    }
    return pairs > 0 ? pairs_alike / pairs : 0;
}

// Kasiski: for each key length, how many distances between repeated
// trigrams it divides.
std::vector<int> kasiski_support(const VigenereText &text, std::size_t longest) {
    std::vector<int> support(longest + 1, 0);
    std::unordered_map<std::uint32_t, std::size_t> last_seen;
    const std::size_t places = std::min(text.group.size(), length_search_places);
    for (std::size_t k = 0; k + 3 <= places; ++k) {
        std::uint32_t code = 0;
        for (std::size_t i = k; i < k + 3; ++i)
            code = code * 128 + text.group[i] * 40u + text.index[i];
        const auto [it, fresh] = last_seen.try_emplace(code, k);
        if (!fresh) {
            const std::size_t distance = k - it->second;
            for (std::size_t length = 1; length <= longest; ++length)
                support[length] += distance % length == 0;
            it->second = k;
        }
    }
    return support;
}

// Finds the key values of one key length: frequency fit per column, then a
// polish by quadgram score, one key place at a time.
class KeyFitter {
  public:
    // With streams false, only the frequency fit is available.
    KeyFitter(const VigenereText &text, std::size_t length, int values, Language majority,
              bool streams = true)
        : text_(text), length_(length), values_(values),
          russian_(language_model(Language::russian)), english_(language_model(Language::english)),
          cycle_log_(language_model(majority).cycle_log_frequencies()) {
        // Per column: the count of each member of each group.
        ru_counts_.assign(length, std::vector<int>(russian_size, 0));
        en_counts_.assign(length, std::vector<int>(latin_size, 0));
        cycle_counts_.assign(length, std::vector<int>(cycle_size, 0));
        for (std::size_t k = 0; k < text.group.size(); ++k) {
            auto &counts = text.group[k] == 0   ? ru_counts_
                           : text.group[k] == 1 ? en_counts_
                                                : cycle_counts_;
            ++counts[k % length][text.index[k]];
        }
        if (!streams)
            return;
        // Per column: the quadgrams of each stream that hold one of its letters.
        ru_affected_ = affected(text.ru);
        en_affected_ = affected(text.en);
        ru_members_ = members(text.ru);
        en_members_ = members(text.en);
        ru_plain_ = text.ru.symbols;
        en_plain_ = text.en.symbols;
    }

    // The frequency fit of each column's value.
    std::vector<int> fit_by_frequencies(double *total = nullptr) const {
        std::vector<int> key(length_, 0);
        if (total)
            *total = 0;
        for (std::size_t j = 0; j < length_; ++j) {
            double best = -1e300;
            for (int v = 0; v < values_; ++v) {
                const double fit = frequency_fit(j, v);
                if (fit > best + 1e-9) {
                    best = fit;
                    key[j] = v;
                }
            }
            if (total)
                *total += best;
        }
        return key;
    }

    // Improves the key place by place by the whole score until nothing improves.
    double polish(std::vector<int> &key) {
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

    // Quadgrams of both streams plus the cycle members' frequency fit.
    double total_score(const std::vector<int> &key) {
        set_key(key);
        double score = quadgram_score(russian_, ru_plain_) + quadgram_score(english_, en_plain_);
        for (std::size_t j = 0; j < length_; ++j)
            score += cycle_fit(j, key[j]);
        return score;
    }

    // The best value of a column other than the key's: the runner-up.
    std::pair<int, double> runner_up(std::vector<int> key, std::size_t j) {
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

  private:
    std::vector<std::vector<std::size_t>> affected(const LetterStream &stream) const {
        std::vector<std::vector<std::size_t>> result(length_);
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

    std::vector<std::vector<std::size_t>> members(const LetterStream &stream) const {
        std::vector<std::vector<std::size_t>> result(length_);
        for (std::size_t i = 0; i < stream.symbols.size(); ++i)
            if (stream.place[i] >= 0)
                result[static_cast<std::size_t>(stream.place[i]) % length_].push_back(i);
        return result;
    }

  public:
    double frequency_fit(std::size_t j, int v) const {
        double fit = 0;
        const auto ru_log = russian_.letter_log_frequencies();
        const auto en_log = english_.letter_log_frequencies();
        for (int i = 0; i < russian_size; ++i)
            if (const int c = ru_counts_[j][static_cast<std::size_t>(i)])
                fit += c * ru_log[static_cast<std::size_t>(modulo(i - v, russian_size))];
        for (int i = 0; i < latin_size; ++i)
            if (const int c = en_counts_[j][static_cast<std::size_t>(i)])
                fit += c * en_log[static_cast<std::size_t>(modulo(i - v, latin_size))];
        return fit + cycle_fit(j, v);
    }

  private:
    double cycle_fit(std::size_t j, int v) const {
        double fit = 0;
        for (int i = 0; i < cycle_size; ++i)
            if (const int c = cycle_counts_[j][static_cast<std::size_t>(i)])
                fit += c * cycle_log_[static_cast<std::size_t>(modulo(i - v, cycle_size))];
        return fit;
    }

    void set_key(const std::vector<int> &key) {
        for (std::size_t j = 0; j < length_; ++j)
            set_column(j, key[j]);
    }

    void set_column(std::size_t j, int v) {
        shift_column(text_.ru, ru_members_[j], ru_plain_, v, russian_size);
        shift_column(text_.en, en_members_[j], en_plain_, v, latin_size);
    }

    void shift_column(const LetterStream &stream, const std::vector<std::size_t> &members,
                      std::vector<std::uint8_t> &plain, int v, int size) const {
        for (std::size_t i : members)
            plain[i] = static_cast<std::uint8_t>(modulo(stream.symbols[i] - v, size));
    }

    double column_score(std::size_t j, int v) {
        set_column(j, v);
        double score = cycle_fit(j, v);
        for (std::size_t q : ru_affected_[j])
            score += russian_.quadgram(ru_plain_[q], ru_plain_[q + 1], ru_plain_[q + 2],
                                       ru_plain_[q + 3]);
        for (std::size_t q : en_affected_[j])
            score += english_.quadgram(en_plain_[q], en_plain_[q + 1], en_plain_[q + 2],
                                       en_plain_[q + 3]);
        return score;
    }

    const VigenereText &text_;
    std::size_t length_;
    int values_;
    const LanguageModel &russian_, &english_;
    std::span<const double> cycle_log_;
    std::vector<std::vector<int>> ru_counts_, en_counts_, cycle_counts_;
    std::vector<std::vector<std::size_t>> ru_affected_, en_affected_; // quadgram starts
    std::vector<std::vector<std::size_t>> ru_members_, en_members_;   // stream places
    std::vector<std::uint8_t> ru_plain_, en_plain_;
};

// The shortest period of a key.
std::vector<int> shortest_period(const std::vector<int> &key) {
    for (std::size_t d = 1; d < key.size(); ++d) {
        if (key.size() % d != 0)
            continue;
        bool periodic = true;
        for (std::size_t i = d; i < key.size() && periodic; ++i)
            periodic = key[i] == key[i - d];
        if (periodic)
            return {key.begin(), key.begin() + static_cast<std::ptrdiff_t>(d)};
    }
    return key;
}

// Candidate key lengths, marked: the best by the index of coincidence, the
// best by Kasiski's repeats, and the divisors of each (a key repeated has the
// same columns as the key).
std::vector<bool> candidate_lengths(const VigenereText &text, std::size_t longest) {
    std::vector<std::pair<double, std::size_t>> by_coincidence;
    for (std::size_t length = 1; length <= longest; ++length)
        by_coincidence.emplace_back(index_of_coincidence(text, length), length);
    std::stable_sort(by_coincidence.begin(), by_coincidence.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    const std::vector<int> kasiski = kasiski_support(text, longest);
    std::vector<std::size_t> by_repeats(longest);
    std::iota(by_repeats.begin(), by_repeats.end(), 1);
    std::stable_sort(by_repeats.begin(), by_repeats.end(), [&](std::size_t a, std::size_t b) {
        return kasiski[a] * static_cast<double>(a) > kasiski[b] * static_cast<double>(b);
    });
    std::vector<bool> wanted(longest + 1, false);
    const auto want = [&](std::size_t length) {
        for (std::size_t d = 1; d <= length; ++d)
            if (length % d == 0)
                wanted[d] = true;
    };
    for (std::size_t i = 0; i < std::min<std::size_t>(5, by_coincidence.size()); ++i)
        want(by_coincidence[i].second);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, by_repeats.size()); ++i)
        if (kasiski[by_repeats[i]] > 0)
            want(by_repeats[i]);
    return wanted;
}

// The beginning of a cipher text that holds its first `places` key places.
std::u32string_view first_places(std::u32string_view cipher_text, std::size_t places) {
    std::size_t seen = 0, cut = 0;
    for (; cut < cipher_text.size() && seen < places; ++cut) {
        const char32_t c = cipher_text[cut];
        seen += (c >= U'а' && c <= U'я') || c == U'ё' || (c >= U'a' && c <= U'z') ||
                symbol_cycle.find(c) != std::u32string_view::npos;
    }
    return cipher_text.substr(0, cut);
}

} // namespace

CrackReport crack_vigenere(std::u32string_view cipher_text, const CrackOptions &options) {
    constexpr std::size_t least_letters = 30;
    constexpr std::size_t longest_key = 40;
    CrackReport report;
    const VigenereText text = read_vigenere_text(cipher_text);
    const std::size_t letters = text.russian_letters() + text.latin_letters();
    if (letters < least_letters) {
        report.failure = too_short(least_letters, letters);
        return report;
    }
    const Language majority = options.language.value_or(
        text.russian_letters() >= text.latin_letters() ? Language::russian : Language::english);
    // A key letter's value: Russian letters tell all 33, the others only modulo 26.
    const int values = text.russian_letters() > 0 ? russian_size : latin_size;
    const std::size_t places = text.group.size();
    const std::size_t longest = std::clamp<std::size_t>(letters / 8, 1, longest_key);

    const std::vector<bool> wanted = candidate_lengths(text, longest);

    // Each key letter costs some score, so that a key repeated, which fits
    // the text at least as well, does not win over the key itself.
    const double cost_per_letter = 0.5 * std::log(static_cast<double>(places));
    struct Candidate {
        std::vector<int> key;
        double score;
    };
    std::vector<Candidate> candidates;

    // Every candidate length by frequency fit, on the whole text.
    std::vector<Candidate> fits;
    for (std::size_t length = 1; length <= longest; ++length) {
        if (!wanted[length])
            continue;
        double fit = 0;
        std::vector<int> key =
            KeyFitter(text, length, values, majority, false).fit_by_frequencies(&fit);
        fits.push_back({std::move(key), fit - cost_per_letter * static_cast<double>(length)});
        if (options.progress)
            options.progress(0.5 * static_cast<double>(length) / static_cast<double>(longest));
        if (options.stop.stop_requested())
            break;
    }
    std::stable_sort(fits.begin(), fits.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    fits.resize(std::min<std::size_t>(fits.size(), 3));

    // The best few polished by quadgram score, on the text's first places
    // (enough to settle every key letter, and quick on a long text).
    const VigenereText prefix = read_vigenere_text(first_places(cipher_text, 2000));
    const double polished_cost_per_letter =
        0.5 * std::log(static_cast<double>(std::max<std::size_t>(prefix.group.size(), 1)));
    std::size_t done = 0;
    for (Candidate &fit : fits) {
        if (options.stop.stop_requested())
            break;
        std::vector<int> key = fit.key;
        KeyFitter(prefix, key.size(), values, majority).polish(key);
        key = shortest_period(key);
        const double score = KeyFitter(prefix, key.size(), values, majority).total_score(key) -
                             polished_cost_per_letter * static_cast<double>(key.size());
        const bool known = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const Candidate &c) { return c.key == key; });
        if (!known)
            candidates.push_back({key, score});
        if (options.progress) // the lengths' search and the fits take the first half
            options.progress(0.5 +
                             0.5 * static_cast<double>(++done) / static_cast<double>(fits.size()));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    if (candidates.empty()) {
        report.failure = "the search was cancelled";
        return report;
    }

    // Letters of the majority's alphabet; a value past z (26..32) stays a
    // Russian letter, so that the Russian letters still move as with the true key.
    const auto key_text = [&](const std::vector<int> &key) {
        std::u32string written;
        for (int v : key) {
            const auto value = static_cast<std::size_t>(v);
            written.push_back(majority == Language::russian || v >= latin_size
                                  ? ciphers::alphabets::russian_lower[value]
                                  : ciphers::alphabets::latin_lower[value]);
        }
        return written;
    };

    // Credible only when the best decryption reads like a language.
    const std::vector<int> best_key = candidates.front().key;
    const std::optional<std::u32string> plain =
        ciphers::decrypt_Vigenere(cipher_text, key_text(best_key) + U"\n");
    if (!plain || fit_to_languages(*plain).likeness() < least_likeness) {
        report.failure = not_credible("Vigenère");
        return report;
    }

    // More keys than lengths were asked for: the best key with one letter
    // changed to its runner-up, the smallest losses first.
    if (options.top > candidates.size()) {
        KeyFitter fitter(prefix, best_key.size(), values, majority);
        std::vector<std::pair<double, std::size_t>> drops;
        std::vector<int> runners(best_key.size());
        for (std::size_t j = 0; j < best_key.size(); ++j) {
            const auto [value, drop] = fitter.runner_up(best_key, j);
            runners[j] = value;
            drops.emplace_back(drop, j);
        }
        std::sort(drops.begin(), drops.end());
        for (const auto &[drop, j] : drops) {
            if (candidates.size() >= options.top || runners[j] < 0)
                break;
            std::vector<int> key = best_key;
            key[j] = runners[j];
            candidates.push_back({key, candidates.front().score - drop});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    }

    for (std::size_t i = 0; i < std::min(std::max<std::size_t>(options.top, 1), candidates.size());
         ++i)
        report.keys.push_back({key_text(candidates[i].key), candidates[i].score});
    return report;
}

} // namespace analysis

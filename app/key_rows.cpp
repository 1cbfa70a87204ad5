// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_rows.h"

#include "analysis/language.h"
#include "ciphers/alphabets.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

using analysis::Language;
using ciphers::CipherId;

constexpr std::size_t start_length = 60;

QString start_of(const std::optional<std::u32string> &decryption) {
    if (!decryption)
        return {};
    QString text = QString::fromStdU32String(decryption->substr(0, start_length));
    text.replace(u'\n', u' ');
    return decryption->size() > start_length ? text + u'…' : text;
}

// Without the field's final line break; a long one cut, and marked so.
QString previewed_of(const std::optional<std::u32string> &decryption) {
    if (!decryption)
        return {};
    std::u32string_view text = *decryption;
    if (!text.empty() && text.back() == U'\n')
        text.remove_suffix(1);
    if (text.size() <= previewed_length)
        return QString::fromStdU32String(std::u32string(text));
    return QString::fromStdU32String(std::u32string(text.substr(0, previewed_length))) + u'…';
}

bool same_row(const KeyRow &a, const KeyRow &b) {
    return (a.key == b.key && a.form == b.form) ||
           (a.decryption_hash != 0 && a.decryption_hash == b.decryption_hash);
}

// Caesar moves each alphabet by the shift modulo the alphabet's length.
constexpr int russian_size = static_cast<int>(ciphers::alphabets::russian_lower.size());
constexpr int latin_size = static_cast<int>(ciphers::alphabets::latin_lower.size());
constexpr int digit_count = static_cast<int>(ciphers::alphabets::digits.size());

int shift_of(std::u32string_view key) {
    int shift = 0;
    for (char32_t c : key)
        shift =
            (shift * 10 + static_cast<int>(c - U'0')) % (russian_size * latin_size * digit_count);
    return shift;
}

} // namespace

KeyRows::KeyRows(CipherId cipher, std::u32string cipher_text)
    : KeyRows(ciphers::program_form(cipher), std::move(cipher_text)) {}

KeyRows::KeyRows(const ciphers::Form &form, std::u32string cipher_text)
    : form_(&form), cipher_(form.cipher), cipher_text_(std::move(cipher_text)) {
    if (cipher_ != CipherId::caesar)
        return;
    for (char32_t c : cipher_text_) {
        russian_ += analysis::letter_index(Language::russian, c) != analysis::not_a_letter;
        latin_ += analysis::letter_index(Language::english, c) != analysis::not_a_letter;
        digits_ += ciphers::alphabets::digits.find(c) != std::u32string_view::npos;
    }
}

std::vector<KeyRow> KeyRows::rows(const std::vector<analysis::KeyCandidate> &keys,
                                  std::size_t most) {
    const int main_size = russian_ >= latin_ ? russian_size : latin_size;
    std::vector<int> main_shifts;
    std::vector<KeyRow> rows;
    for (const analysis::KeyCandidate &candidate : keys) {
        if (rows.size() == most)
            break;
        KeyRow made = row(candidate.key, candidate.likeness_percent);
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const KeyRow &shown) { return same_row(shown, made); }))
            continue;
        if (cipher_ == CipherId::caesar && form_->is_program_form()) {
            const int main_shift = shift_of(candidate.key) % main_size;
            if (std::find(main_shifts.begin(), main_shifts.end(), main_shift) != main_shifts.end())
                continue;
            main_shifts.push_back(main_shift);
        }
        rows.push_back(std::move(made));
    }
    return rows;
}

KeyRow KeyRows::unreliable(const analysis::KeyMet &best) {
    KeyRow unreliable = row(best.key, best.likeness_percent);
    unreliable.unreliable = true;
    return unreliable;
}

KeyRow KeyRows::row(std::u32string_view key, double likeness_percent) {
    auto known = decrypted_.find(key);
    if (known == decrypted_.end()) {
        const std::optional<std::u32string> text = decryption_in(*form_, cipher_text_, key);
        Decrypted made{start_of(text), previewed_of(text),
                       text ? std::hash<std::u32string>{}(*text) : 0};
        known = decrypted_.emplace(key, std::move(made)).first;
    }
    const Decrypted &text = known->second;
    return {std::u32string(key), likeness_percent, false,     shifts(key),
            text.start,          text.previewed,   text.hash, form_};
}

// «рус +3, лат +3, цифры +3», for the alphabets the text uses.
QString KeyRows::shifts(std::u32string_view key) const {
    if (cipher_ != CipherId::caesar || !form_->is_program_form())
        return {};
    const int shift = shift_of(key);
    QStringList shifts;
    if (russian_ > 0)
        shifts << QStringLiteral("рус +%1").arg(shift % russian_size);
    if (latin_ > 0)
        shifts << QStringLiteral("лат +%1").arg(shift % latin_size);
    if (digits_ > 0)
        shifts << QStringLiteral("цифры +%1").arg(shift % digit_count);
    return shifts.join(QStringLiteral(", "));
}

std::optional<std::u32string>
decryption_in(const ciphers::Form &form, std::u32string_view cipher_text, std::u32string_view key) {
    if (form.is_program_form())
        return form.decrypt(cipher_text, std::u32string(key) + U'\n');
    return form.decrypt(cipher_text, key);
}

std::vector<KeyRow> merged_rows(std::vector<KeyRow> earlier, const std::vector<KeyRow> &later,
                                std::size_t most) {
    earlier.insert(earlier.end(), later.begin(), later.end());
    std::stable_sort(earlier.begin(), earlier.end(), [](const KeyRow &a, const KeyRow &b) {
        return a.likeness_percent > b.likeness_percent;
    });
    std::vector<KeyRow> rows;
    for (KeyRow &row : earlier) {
        if (rows.size() == most)
            break;
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const KeyRow &kept) { return same_row(kept, row); }))
            rows.push_back(std::move(row));
    }
    return rows;
}

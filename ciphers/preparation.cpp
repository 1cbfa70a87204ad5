// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/preparation.h"

#include "ciphers/text.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace ciphers {

namespace {

std::optional<std::u32string> trimmed(std::u32string text) {
    if (!trim_trailing_spaces(text))
        return std::nullopt;
    return text;
}

// Only a line break lower-cases to a line break, so the ones at the end can
// go before lower-casing; so can carriage returns (a file's CR LF endings).
std::size_t length_without_final_line_breaks(std::u32string_view message) {
    const std::size_t last = message.find_last_not_of(U"\n\r");
    return last == std::u32string_view::npos ? 0 : last + 1;
}

} // namespace

std::optional<std::u32string> prepare_for_encryption(std::u32string_view message) {
    return trimmed(lower_case(message, LineBreaks::as_spaces));
}

std::optional<std::u32string> prepare_for_decryption(std::u32string_view message) {
    message = message.substr(0, length_without_final_line_breaks(message));
    if (message.empty())
        return std::nullopt;
    return lower_case(message, LineBreaks::as_spaces);
}

std::optional<std::u32string> prepare_for_encryption(std::u32string &&message) {
    lower_case_in_place(message, LineBreaks::as_spaces);
    return trimmed(std::move(message));
}

std::optional<std::u32string> prepare_for_decryption(std::u32string &&message) {
    message.resize(length_without_final_line_breaks(message));
    if (message.empty())
        return std::nullopt;
    lower_case_in_place(message, LineBreaks::as_spaces);
    return std::move(message);
}

void EncryptionPreparation::take(std::u32string_view piece, std::u32string &prepared) {
    const std::size_t boundary = piece.find_last_of(U" \n");
    if (boundary == std::u32string_view::npos) {
        last_word_ += piece;
        if (last_word_.size() >= next_settling_)
            settle_long_word(prepared);
        return;
    }
    if (last_word_.empty()) {
        append_prepared(piece.substr(0, boundary + 1), prepared);
    } else {
        last_word_ += piece.substr(0, boundary + 1);
        append_prepared(last_word_, prepared);
    }
    last_word_.assign(piece.substr(boundary + 1));
    next_settling_ = long_word;
}

// ICU lower-cases a word whole because of one rule that looks back: a final
// sigma after a letter with case. So a long word may go out up to a letter
// with case that follows only characters lower-cased without ICU: that letter
// stays, and with it all that the rule can look back to. Tried again only
// once the word has doubled, so that a word that cannot be settled (no such
// letter) costs linear time.
void EncryptionPreparation::settle_long_word(std::u32string &prepared) {
    // The letter that stays must itself lower-case without ICU, whatever
    // stands before it: it is the last letter with case before `end`.
    std::size_t end = context_free_lower_case_length(last_word_);
    while (end > 0 && !u_hasBinaryProperty(static_cast<UChar32>(last_word_[end - 1]), UCHAR_CASED))
        --end;
    if (end < 2) { // nothing before such a letter
        next_settling_ = 2 * last_word_.size();
        return;
    }
    const std::size_t keep_from = end - 1;
    append_prepared(std::u32string_view(last_word_).substr(0, keep_from), prepared);
    last_word_.erase(0, keep_from);
    next_settling_ = long_word;
}

bool EncryptionPreparation::finish(std::u32string &prepared) {
    append_prepared(last_word_, prepared);
    last_word_.clear();
    waiting_spaces_ = 0; // trimmed
    return anything_but_spaces_;
}

// Lower-cases text, whole words only, onto the end of prepared, and moves its
// trailing spaces into the waiting ones: they go out only before something else.
void EncryptionPreparation::append_prepared(std::u32string_view text, std::u32string &prepared) {
    const std::size_t start = prepared.size();
    prepared.append(waiting_spaces_, U' ');
    append_lower_case(text, LineBreaks::as_spaces, prepared);
    const std::size_t last = std::u32string_view(prepared).substr(start).find_last_not_of(U' ');
    const std::size_t end = last == std::u32string_view::npos ? start : start + last + 1;
    waiting_spaces_ = prepared.size() - end;
    anything_but_spaces_ |= end > start;
    prepared.resize(end);
}

} // namespace ciphers

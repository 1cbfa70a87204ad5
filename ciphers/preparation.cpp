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
    if (piece.empty()) {
        hand_out(prepared, spaces_at_once);
        return;
    }
    hand_out(prepared, std::u32string::npos);
    const std::size_t boundary = piece.find_last_of(U" \n");
    if (boundary == std::u32string_view::npos) {
        last_word_ += piece;
    } else {
        if (last_word_.empty()) {
            append_prepared(piece.substr(0, boundary + 1), false, prepared);
        } else {
            last_word_ += piece.substr(0, boundary + 1);
            append_prepared(last_word_, false, prepared);
        }
        word_so_far_cased_ = false;
        last_word_.assign(piece.substr(boundary + 1));
        next_settling_ = long_word;
    }
    if (last_word_.size() >= next_settling_)
        settle_long_word(prepared);
    hand_out(prepared, spaces_at_once);
}

namespace {

constexpr char32_t capital_sigma = U'Σ';

// A letter with case that lower-cases to one code point, standing in for the
// neighbours a final sigma looks at when a word is lower-cased in parts.
constexpr char32_t cased_stand_in = U'A';

bool case_ignorable(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASE_IGNORABLE);
}

// The end of text's last character that is not case-ignorable, or 0.
std::size_t end_of_last_not_ignorable(std::u32string_view text) {
    std::size_t end = text.size();
    while (end > 0 && case_ignorable(text[end - 1]))
        --end;
    return end;
}

} // namespace

// ICU lower-cases a word whole because of one rule of the root locale, which
// looks both ways past case-ignorable characters: a capital sigma is final
// after a letter with case and before none. So a long word goes out up to its
// last character that is not case-ignorable, or up to that character when it
// is a capital sigma, whose form waits for what follows; what the rule sees on
// either side of the cut is given to each part by a stand-in letter. A word
// that cannot go out (a sigma followed by case-ignorable characters only) is
// tried again once it has doubled, so that it costs linear time.
void EncryptionPreparation::settle_long_word(std::u32string &prepared) {
    const std::u32string_view word = last_word_;
    const std::size_t last = end_of_last_not_ignorable(word);
    const bool sigma_waits = last > 0 && word[last - 1] == capital_sigma;
    const std::size_t end = sigma_waits ? last - 1 : word.size();
    if (end == 0) {
        next_settling_ = 2 * word.size();
        return;
    }
    const std::size_t before_end = end_of_last_not_ignorable(word.substr(0, end));
    const bool cased = before_end > 0 &&
                       u_hasBinaryProperty(static_cast<UChar32>(word[before_end - 1]), UCHAR_CASED);
    append_prepared(word.substr(0, end), sigma_waits, prepared);
    if (before_end > 0)
        word_so_far_cased_ = cased;
    last_word_.erase(0, end);
    next_settling_ = std::max(long_word, 2 * last_word_.size());
}

bool EncryptionPreparation::finish(std::u32string &prepared) {
    hand_out(prepared, std::u32string::npos);
    append_prepared(last_word_, false, prepared);
    hand_out(prepared, std::u32string::npos);
    last_word_.clear();
    word_so_far_cased_ = false;
    waiting_spaces_ = 0; // trimmed
    return anything_but_spaces_;
}

// Lower-cases text, which goes on from what was handed out before, onto the
// end of prepared, and moves its trailing spaces into the waiting ones: they
// go out only before something else. `cased_letter_follows`: a letter with
// case follows the text in its word, past case-ignorable characters.
void EncryptionPreparation::append_prepared(std::u32string_view text, bool cased_letter_follows,
                                            std::u32string &prepared) {
    if (text.find_first_not_of(U" \n") == std::u32string_view::npos) {
        waiting_spaces_ += text.size(); // nothing but spaces to come of it
        return;
    }
    if (!word_so_far_cased_ && !cased_letter_follows && pending_text_.empty() &&
        waiting_spaces_ <= spaces_at_once) {
        // The common case, straight into prepared.
        const std::size_t start = prepared.size();
        prepared.append(waiting_spaces_, U' ');
        append_lower_case(text, LineBreaks::as_spaces, prepared);
        const std::size_t last = std::u32string_view(prepared).substr(start).find_last_not_of(U' ');
        const std::size_t end = last == std::u32string_view::npos ? start : start + last + 1;
        waiting_spaces_ = prepared.size() - end;
        anything_but_spaces_ |= end > start;
        prepared.resize(end);
        return;
    }
    lowered_.clear();
    if (word_so_far_cased_ || cased_letter_follows) {
        std::u32string with_stand_ins;
        with_stand_ins.reserve(text.size() + 2);
        if (word_so_far_cased_)
            with_stand_ins.push_back(cased_stand_in);
        with_stand_ins += text;
        if (cased_letter_follows)
            with_stand_ins.push_back(cased_stand_in);
        append_lower_case(with_stand_ins, LineBreaks::as_spaces, lowered_);
        if (cased_letter_follows)
            lowered_.pop_back();
        if (word_so_far_cased_)
            lowered_.erase(0, 1);
    } else {
        append_lower_case(text, LineBreaks::as_spaces, lowered_);
    }
    settle(lowered_, prepared);
}

// Moves lower-cased text in behind the waiting spaces, unless it is all
// spaces; a long run of spaces that it ends waits, with the text, to be
// handed out a share at a time.
void EncryptionPreparation::settle(std::u32string_view lowered, std::u32string &prepared) {
    const std::size_t last = lowered.find_last_not_of(U' ');
    if (last == std::u32string_view::npos) {
        waiting_spaces_ += lowered.size();
        return;
    }
    anything_but_spaces_ = true;
    const std::u32string_view text = lowered.substr(0, last + 1);
    if (pending_text_.empty() && waiting_spaces_ <= spaces_at_once) {
        prepared.append(waiting_spaces_, U' ');
        prepared += text;
    } else {
        // Spaces held since earlier pieces are counted; those of this piece are few.
        if (pending_text_.empty())
            pending_spaces_ = waiting_spaces_;
        else
            pending_text_.append(waiting_spaces_, U' ');
        pending_text_ += text;
    }
    waiting_spaces_ = lowered.size() - text.size();
}

void EncryptionPreparation::hand_out(std::u32string &prepared, std::size_t most_spaces) {
    const std::size_t spaces = std::min(pending_spaces_, most_spaces);
    prepared.append(spaces, U' ');
    pending_spaces_ -= spaces;
    if (pending_spaces_ > 0)
        return;
    prepared += pending_text_;
    pending_text_.clear();
}

} // namespace ciphers

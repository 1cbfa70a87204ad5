// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the ciphers that lower-case read the message field, side by side for
// encryption and decryption: Vigenère, Playfair and Polybius encrypt the
// prepared message; the two grid ciphers also decrypt one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// For encryption: lower-cased, line breaks as spaces, trailing spaces (the
// field's final line break among them) trimmed. Empty when nothing is left:
// the action fails.
std::optional<std::u32string> prepare_for_encryption(std::u32string_view message);

// For decryption by the grid ciphers: lower-cased, the line breaks at the very
// end removed, the others turned into spaces. Trailing spaces stay, since the
// space is a cell of both grids and a cipher text may end in one. Empty when
// nothing is left: the action fails.
std::optional<std::u32string> prepare_for_decryption(std::u32string_view message);

// The same two on a message handed over, prepared in its own storage: for
// callers that no longer need it, so that no second copy is made.
std::optional<std::u32string> prepare_for_encryption(std::u32string &&message);
std::optional<std::u32string> prepare_for_decryption(std::u32string &&message);

// prepare_for_encryption for a message that comes piece by piece: the
// prepared pieces joined are the whole message prepared. A piece's last word
// waits for the next piece (it may need ICU, which lower-cases whole words),
// and its trailing spaces wait, as a count, for something other than spaces
// to follow them. Memory stays that of a piece whatever the message: a long
// word goes out before it ends, and a long run of spaces that something
// followed goes out a bounded share at a time, each take of an empty piece
// handing out the next share (and nothing once all is out).
class EncryptionPreparation {
  public:
    // Appends to `prepared` what this piece settles of the prepared message,
    // all that earlier pieces settled first.
    void take(std::u32string_view piece, std::u32string &prepared);

    // Appends the rest at the end of the message; false when the whole
    // message held nothing but spaces and line breaks: the action fails.
    bool finish(std::u32string &prepared);

    // The most spaces that one take hands out of a run that earlier pieces held.
    static constexpr std::size_t spaces_at_once = 4096;

  private:
    // A word this long is settled as far as it can be before it ends, so that
    // a message without spaces is not held whole.
    static constexpr std::size_t long_word = 4096;

    std::u32string last_word_; // the characters after the last piece's last word boundary
    std::size_t next_settling_ = long_word; // the last word's length that tries again
    // Whether the part of the last word already handed out ends, past
    // case-ignorable characters, with a letter with case: what a final sigma
    // in the rest looks back to.
    bool word_so_far_cased_ = false;
    std::size_t waiting_spaces_ = 0; // trailing so far: trimmed unless something follows
    // Settled, not yet handed out: this many spaces, then this text.
    std::size_t pending_spaces_ = 0;
    std::u32string pending_text_;
    std::u32string lowered_; // reused
    bool anything_but_spaces_ = false;

    void append_prepared(std::u32string_view text, bool cased_letter_follows,
                         std::u32string &prepared);
    void settle(std::u32string_view lowered, std::u32string &prepared);
    void hand_out(std::u32string &prepared, std::size_t most_spaces);
    void settle_long_word(std::u32string &prepared);
};

} // namespace ciphers

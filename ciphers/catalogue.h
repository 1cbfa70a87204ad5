// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue of ciphers: one row per cipher with everything the windows,
// the command line, the benchmarks, the fuzzers and the tests need to know
// about it, and its two operations in one shape. What else a new cipher
// needs: the README, "Adding a cipher".
// The engines' function names are kept for the outside: docs/names.md.
#pragma once

#include "ciphers/char_table.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ciphers {

enum class CipherId { caesar, atbash, vigenere, playfair, polybius };
inline constexpr std::size_t cipher_count = static_cast<std::size_t>(CipherId::polybius) + 1;

// For the catalogue and the tables beside it (in the windows, the tables of
// the analysis window...), each an array with a row per cipher at its
// identifier's index. Checked at compile time: a missing row would be a
// default one, the first identifier, out of order.
template <typename Row, std::size_t count>
constexpr bool a_row_per_cipher(const std::array<Row, count> &rows, CipherId Row::*id) {
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<std::size_t>(rows[i].*id) != i)
            return false;
    return count == cipher_count;
}

// The row of a cipher; an identifier out of range throws.
template <typename Row, std::size_t count>
const Row &row_for(const std::array<Row, count> &rows, CipherId cipher) {
    return rows.at(static_cast<std::size_t>(cipher));
}

enum class KeyKind {
    none,      // Atbash: the key is ignored
    shift,     // Caesar: a whole number
    code_word, // Vigenère, Playfair, Polybius
};

// An engine operation: message field text and key field text in, a result text
// out, or nothing when the action fails. Each argument is field text: a
// field's whole content followed by its final line break.
using Operation = std::optional<std::u32string> (*)(std::u32string_view message,
                                                    std::u32string_view key);

// The same on a message handed over, whose storage the operation reuses.
using ReusingOperation = std::optional<std::u32string> (*)(std::u32string &&message,
                                                           std::u32string_view key);

// For a cipher that replaces each character by another whatever its
// neighbours: the substitution an operation applies for the key field text,
// or nothing when the key makes the action fail.
using Substitution = std::optional<CharMap> (*)(std::u32string_view key);

// An operation on a message that comes piece by piece, the field text cut
// anywhere: what take appends piece after piece, and then finish, is the
// operation's result for the whole message. Memory stays that of a piece.
class PieceByPiece {
  public:
    virtual ~PieceByPiece() = default;
    // Appends to `result` what this piece settles; an empty piece: what one held back.
    virtual void take(std::u32string_view piece, std::u32string &result) = 0;
    // Appends the rest at the end of the message. False when the action fails,
    // which it can only where nothing has been appended before.
    virtual bool finish(std::u32string &result) = 0;
};

// A piece-by-piece operation for the key field text, or nullptr when the key
// makes the action fail.
using PieceOperation = std::unique_ptr<PieceByPiece> (*)(std::u32string_view key);

struct Cipher {
    CipherId id;
    std::string_view name;    // on the command line: "caesar"
    std::string_view caption; // in the windows, UTF-8: "Сдвиг Цезаря"
    KeyKind key;
    // The alphabets the cipher works on, each in its own order (alphabets.h);
    // other characters pass unchanged or are set aside and put back.
    std::span<const std::u32string_view> alphabets;
    Operation encrypt;
    Operation decrypt;
    // Each character is handled on its own, so a message may go to the engine
    // in pieces and the pieces' results joined give the whole result.
    bool character_by_character;
    // For those ciphers, the substitutions the two operations apply, so that
    // a message can be substituted in pieces without a call per piece;
    // nullptr for the others.
    Substitution encrypt_substitution = nullptr;
    Substitution decrypt_substitution = nullptr;
    // For the others, the operations on a message handed over: a caller that
    // no longer needs the message saves a copy of it. nullptr for those above.
    ReusingOperation encrypt_reusing = nullptr;
    ReusingOperation decrypt_reusing = nullptr;
    // Operations that take the message piece by piece, where the cipher allows
    // it; nullptr where an operation needs the whole message.
    PieceOperation encrypt_in_pieces = nullptr;
    PieceOperation decrypt_in_pieces = nullptr;
    // For messages in English: what the key is, and what makes each operation fail.
    std::string_view key_help;
    std::string_view encrypt_failure;
    std::string_view decrypt_failure;
};

// Every cipher, in the order the program presents them.
std::span<const Cipher> all_ciphers();

const Cipher &cipher(CipherId id);

// The cipher of that command-line name, or nullptr.
const Cipher *find_cipher(std::string_view name);

} // namespace ciphers

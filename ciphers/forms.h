// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The forms of each cipher: the program's own (the one the windows' Encrypt
// and Decrypt use, and the default everywhere) and the textbook forms that
// books, lessons and puzzles use, with the cipher text people actually bring.
// One row per form: the command line's --form, the searches, identify, the
// analysis window, the fuzzers and the tests all read this table.
// docs/forms.md describes each form and where it comes from.
#pragma once

#include "ciphers/catalogue.h"

#include <span>
#include <string_view>

namespace ciphers {

struct Form {
    CipherId cipher;
    // On the command line and in identify's output: "program", "letters"...
    std::string_view name;
    // In the windows, UTF-8, after the cipher's name: "учебная форма: …".
    std::string_view caption;
    // For --help, in English: what the form moves and what it leaves alone.
    std::string_view summary;
    // The alphabets it moves, each in its own order; everything else passes.
    std::span<const std::u32string_view> alphabets;
    // Whether «ё» is read as «е» first (the 32-letter forms).
    bool yo_read_as_ye;
    // The operations, in the shapes of the catalogue's (catalogue.h).
    Operation encrypt;
    Operation decrypt;
    bool character_by_character;
    Substitution encrypt_substitution = nullptr;
    Substitution decrypt_substitution = nullptr;
    ReusingOperation encrypt_reusing = nullptr;
    ReusingOperation decrypt_reusing = nullptr;
    PieceOperation encrypt_in_pieces = nullptr;
    PieceOperation decrypt_in_pieces = nullptr;
    // For messages in English: what the key is, and what makes each operation fail.
    std::string_view key_help;
    std::string_view encrypt_failure;
    std::string_view decrypt_failure;

    bool is_program_form() const { return name == program_form_name; }
    static constexpr std::string_view program_form_name = "program";
};

// Every form, each cipher's together, its program form first.
std::span<const Form> all_forms();

// The forms of one cipher, its program form first.
std::span<const Form> forms_of(CipherId cipher);

const Form &program_form(CipherId cipher);

// The form of that cipher and name, or nullptr.
const Form *find_form(CipherId cipher, std::string_view name);

// The cipher's catalogue row with this form's operations and texts, for code
// that works on a cipher row whichever form it is in.
Cipher as_cipher(const Form &form);

} // namespace ciphers

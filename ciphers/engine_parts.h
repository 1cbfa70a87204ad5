// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engines' parts for callers that work below the field-text operations of
// the engine headers: the substitutions Caesar and Atbash apply, the keyed
// ciphers' operations on a message handed over (its storage is reused rather
// than copied), and for work on the grid ciphers' cells (the tables and the
// code-breaking search) the grids they lay out and their rules.
#pragma once

#include "ciphers/catalogue.h"
#include "ciphers/char_table.h"
#include "ciphers/keyed_alphabet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// The substitution each Caesar operation applies for this shift field, or
// nothing when the field holds no whole number.
std::optional<CharMap> Caesar_encryption(std::u32string_view shift_field);
std::optional<CharMap> Caesar_decryption(std::u32string_view shift_field);

// The substitution both Atbash operations apply (a mirror is its own inverse).
const CharMap &Atbash_mirror();

// The textbook forms (letter_forms.h): the same ciphers on a set of letters
// only, every other character left as it is.
struct LetterSet;
std::optional<CharMap> Caesar_encryption_on(const LetterSet &set, std::u32string_view shift_field);
std::optional<CharMap> Caesar_decryption_on(const LetterSet &set, std::u32string_view shift_field);
CharMap Atbash_mirror_on(const LetterSet &set);
// Vigenère as books write it: each letter takes the next key letter's shift,
// other characters take none; a key of digits alone gives the digits' values
// (Gronsfeld). Direction 1 encrypts, -1 decrypts; nothing when the key has no
// letter and is not all digits.
std::optional<std::u32string> Vigenere_on(const LetterSet &set, std::u32string_view message,
                                          std::u32string_view code_word, int direction);
std::unique_ptr<PieceByPiece> Vigenere_on_in_pieces(const LetterSet &set,
                                                    std::u32string_view code_word, int direction);

// The operations on a message handed over, for callers that no longer need it.
std::optional<std::u32string> encrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view code_word);
std::optional<std::u32string> decrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view code_word);
std::optional<std::u32string> encrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view code_word);
std::optional<std::u32string> decrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view code_word);
std::optional<std::u32string> encrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view code_word);
std::optional<std::u32string> decrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view code_word);

// The operations that take a message piece by piece (see PieceByPiece).
// Playfair decryption needs the whole message: it fails on an odd count of
// grid characters, which only the end of the message tells.
std::unique_ptr<PieceByPiece> encrypt_Vigenere_in_pieces(std::u32string_view code_word);
std::unique_ptr<PieceByPiece> decrypt_Vigenere_in_pieces(std::u32string_view code_word);
std::unique_ptr<PieceByPiece> encrypt_Playfair_in_pieces(std::u32string_view code_word);

// The grid a code word (key field text) lays out, exactly as the engine uses it.
KeyedGrid playfair_keyed_grid(std::u32string_view code_word);

// The square a code word (key field text) lays out, exactly as the engine uses
// it: look-alikes read as their Russian letters.
KeyedGrid polybius_keyed_square(std::u32string_view code_word);

// Playfair's pair rules on their own. The grid's base order and shape are in
// alphabets.h.
namespace playfair_grid {

struct CellPair {
    std::uint8_t first, second;
};

// The cells of the plain pair that the cipher pair in cells (first, second)
// came from: the pair rules of decryption, which do not depend on the key.
CellPair decrypted_cells(int first, int second);

// The cells of the cipher pair that the plain pair in cells (first, second)
// becomes: the pair rules of encryption.
CellPair encrypted_cells(int first, int second);

} // namespace playfair_grid

namespace polybius_square {

// The character whose cell a lower-case character reads as: the Russian
// letter for «ё» and the Latin look-alikes, the character itself otherwise.
char32_t read_as(char32_t lower);

} // namespace polybius_square

} // namespace ciphers

// The engines' parts for callers that work below the field-text operations of
// the engine headers: the substitutions Caesar and Atbash apply, the keyed
// ciphers' operations on a message handed over (its storage is reused rather
// than copied), and the grids the two grid ciphers lay out from a code word.
#pragma once

#include "ciphers/char_table.h"
#include "ciphers/keyed_alphabet.h"

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// The substitution each Caesar operation applies for this shift field, or
// nothing when the field holds no whole number.
std::optional<CharMap> Caesar_encryption(std::u32string_view sdvig);
std::optional<CharMap> Caesar_decryption(std::u32string_view sdvig);

// The substitution both Atbash operations apply (a mirror is its own inverse).
const CharMap &Atbash_mirror();

// The operations on a message handed over, for callers that no longer need it.
std::optional<std::u32string> encrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view kod);
std::optional<std::u32string> decrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view kod);
std::optional<std::u32string> encrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view kod);
std::optional<std::u32string> decrypt_Playfair_reusing(std::u32string &&message,
                                                       std::u32string_view kod);
std::optional<std::u32string> encrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view kod);
std::optional<std::u32string> decrypt_Polibiy_reusing(std::u32string &&message,
                                                      std::u32string_view kod);

// The grid a code word (key field text) lays out, exactly as the engine uses it.
KeyedGrid playfair_keyed_grid(std::u32string_view kod);

// The square a code word (key field text) lays out, exactly as the engine uses
// it: look-alikes read as their Russian letters.
KeyedGrid polybius_keyed_square(std::u32string_view kod);

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/catalogue.h"

#include "ciphers/alphabets.h"
#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/engine_parts.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/vigenere.h"

#include <array>

namespace ciphers {
namespace {

// Atbash takes no key; these give its operations the shape of the others.
std::optional<std::u32string> encrypt_Atbash_ignoring_key(std::u32string_view message,
                                                          std::u32string_view) {
    return encrypt_Atbash(message);
}
std::optional<std::u32string> decrypt_Atbash_ignoring_key(std::u32string_view message,
                                                          std::u32string_view) {
    return decrypt_Atbash(message);
}
std::optional<CharMap> Atbash_mirror_ignoring_key(std::u32string_view) {
    return Atbash_mirror();
}

namespace a = alphabets;
constexpr std::u32string_view caesar_alphabets[] = {a::russian_lower, a::russian_upper,
                                                    a::latin_lower, a::latin_upper, a::digits};
constexpr std::u32string_view atbash_alphabets[] = {a::russian_lower, a::russian_upper,
                                                    a::latin_lower,   a::latin_upper,
                                                    a::digits,        a::atbash_symbols};
constexpr std::u32string_view vigenere_alphabets[] = {a::russian_lower, a::latin_lower,
                                                      a::vigenere_symbol_cycle};
constexpr std::u32string_view playfair_alphabets[] = {a::playfair_grid};
constexpr std::u32string_view polybius_alphabets[] = {a::polybius_square};

constexpr std::string_view empty_message =
    "the message is empty or holds only spaces and line breaks";

constexpr std::array<Cipher, cipher_count> catalogue{{
    {.id = CipherId::caesar,
     .name = "caesar",
     .caption = "Сдвиг Цезаря",
     .key = KeyKind::shift,
     .alphabets = caesar_alphabets,
     .encrypt = encrypt_Caesar,
     .decrypt = decrypt_Caesar,
     .character_by_character = true,
     .encrypt_substitution = Caesar_encryption,
     .decrypt_substitution = Caesar_decryption,
     .key_help = "the shift, a whole number such as 3 or -7",
     .encrypt_failure = "the shift is not a whole number",
     .decrypt_failure = "the shift is not a whole number"},
    {.id = CipherId::atbash,
     .name = "atbash",
     .caption = "Шифр Атбаш",
     .key = KeyKind::none,
     .alphabets = atbash_alphabets,
     .encrypt = encrypt_Atbash_ignoring_key,
     .decrypt = decrypt_Atbash_ignoring_key,
     .character_by_character = true,
     .encrypt_substitution = Atbash_mirror_ignoring_key,
     .decrypt_substitution = Atbash_mirror_ignoring_key,
     .key_help = "takes no key",
     .encrypt_failure = "unexpected failure",
     .decrypt_failure = "unexpected failure"},
    {.id = CipherId::vigenere,
     .name = "vigenere",
     .caption = "Шифр Виженера",
     .key = KeyKind::code_word,
     .alphabets = vigenere_alphabets,
     .encrypt = encrypt_Vigenere,
     .decrypt = decrypt_Vigenere,
     .character_by_character = false,
     .encrypt_reusing = encrypt_Vigenere_reusing,
     .decrypt_reusing = decrypt_Vigenere_reusing,
     .encrypt_in_pieces = encrypt_Vigenere_in_pieces,
     .decrypt_in_pieces = decrypt_Vigenere_in_pieces,
     .key_help = "a code word; only its Russian and Latin letters count",
     .encrypt_failure =
         "the message is empty or holds only spaces and line breaks, or the key has no letter",
     .decrypt_failure = "the key has no letter"},
    {.id = CipherId::playfair,
     .name = "playfair",
     .caption = "Квадрат Плейфера",
     .key = KeyKind::code_word,
     .alphabets = playfair_alphabets,
     .encrypt = encrypt_Playfair,
     .decrypt = decrypt_Playfair,
     .character_by_character = false,
     .encrypt_reusing = encrypt_Playfair_reusing,
     .decrypt_reusing = decrypt_Playfair_reusing,
     .encrypt_in_pieces = encrypt_Playfair_in_pieces,
     .key_help = "a code word that lays out the 8x7 grid; may be empty",
     .encrypt_failure = empty_message,
     .decrypt_failure = "the message is empty or has an odd number of grid characters"},
    {.id = CipherId::polybius,
     .name = "polybius",
     .caption = "Метод Полибия",
     .key = KeyKind::code_word,
     .alphabets = polybius_alphabets,
     .encrypt = encrypt_Polibiy,
     .decrypt = decrypt_Polibiy,
     .character_by_character = false,
     .encrypt_reusing = encrypt_Polibiy_reusing,
     .decrypt_reusing = decrypt_Polibiy_reusing,
     .key_help = "a code word that lays out the 9x9 square; may be empty",
     .encrypt_failure = empty_message,
     .decrypt_failure = "the message is empty or holds only line breaks"},
}};

static_assert(a_row_per_cipher(catalogue, &Cipher::id));

} // namespace

std::span<const Cipher> all_ciphers() {
    return catalogue;
}

const Cipher &cipher(CipherId id) {
    return row_for(catalogue, id);
}

const Cipher *find_cipher(std::string_view name) {
    for (const Cipher &row : catalogue)
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace ciphers

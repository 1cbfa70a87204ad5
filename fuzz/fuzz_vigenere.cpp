// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the Vigenère cipher. Encryption fails only on a message with nothing
// left after preparation or a key without a Russian or Latin letter, and
// decryption only on such a key. Each character moves within its shift group
// and every other one stays at its place; decryption of the encryption gives
// back the prepared message (lower-cased, line breaks as spaces, trailing
// spaces gone). Both operations give the same result on the message in pieces.
#include "ciphers/alphabets.h"
#include "ciphers/vigenere.h"
#include "fuzz_support.h"

namespace {

namespace alphabets = ciphers::alphabets;

const ciphers::CharTable shift_groups = fuzz::blocks(
    {alphabets::russian_lower, alphabets::latin_lower, U" !\"#$%(),-.:;?@\\0123456789"});

bool has_key_letter(std::u32string_view key) {
    const std::u32string letters = ciphers::lower_case(ciphers::without_final_line_break(key));
    return std::any_of(letters.begin(), letters.end(), [](char32_t c) {
        return alphabets::russian_lower.find(c) != std::u32string_view::npos ||
               alphabets::latin_lower.find(c) != std::u32string_view::npos;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const auto [key, message] = fuzz::split_input(data, size);
    fuzz::require_pieces_give_the_whole(ciphers::cipher(ciphers::CipherId::vigenere), key, message);
    fuzz::require_textbook_forms_hold(ciphers::CipherId::vigenere, key, message);
    const bool key_usable = has_key_letter(key);
    const auto prepared = fuzz::prepared_for_encryption(message);

    const auto decrypted = ciphers::decrypt_Vigenere(message, key);
    require(decrypted.has_value() == key_usable, "Vigenère decryption fails only on the key");
    if (decrypted)
        require(fuzz::substituted_within_blocks(message, *decrypted, shift_groups),
                "Vigenère decryption keeps each character in its group, others in place");

    const auto encrypted = ciphers::encrypt_Vigenere(message, key);
    require(encrypted.has_value() == (key_usable && prepared.has_value()),
            "Vigenère encryption fails only on an empty message or a key without letters");
    if (!encrypted)
        return 0;
    require(fuzz::substituted_within_blocks(*prepared, *encrypted, shift_groups),
            "Vigenère encryption keeps each character in its group, others in place");
    require(ciphers::decrypt_Vigenere(*encrypted + ciphers::line_break, key) ==
                *prepared + ciphers::line_break,
            "Vigenère decryption of the encryption gives back the prepared message");
    return 0;
}

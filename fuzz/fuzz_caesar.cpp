// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the Caesar shift. Whatever the shift field holds, both operations
// either fail for the shift alone or succeed; on success each letter and digit
// stays in its own alphabet, every other character stays at its place, and
// decryption gives back the message exactly.
#include "ciphers/alphabets.h"
#include "ciphers/caesar.h"
#include "fuzz_support.h"

namespace {

namespace alphabets = ciphers::alphabets;

const ciphers::CharTable shifted_alphabets =
    fuzz::blocks({alphabets::russian_lower, alphabets::russian_upper, alphabets::latin_lower,
                  alphabets::latin_upper, alphabets::digits});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const auto [shift, message] = fuzz::split_input(data, size);
    fuzz::require_textbook_forms_hold(ciphers::CipherId::caesar, shift, message);

    // The shift is read before the message is looked at, and every readable
    // shift, however large, works on every message.
    const bool shift_readable = ciphers::encrypt_Caesar(U"\n", shift).has_value();
    const auto encrypted = ciphers::encrypt_Caesar(message, shift);
    const auto decrypted = ciphers::decrypt_Caesar(message, shift);
    require(encrypted.has_value() == shift_readable, "Caesar encryption fails only on the shift");
    require(decrypted.has_value() == shift_readable, "Caesar decryption fails only on the shift");
    if (!shift_readable)
        return 0;

    require(fuzz::substituted_within_blocks(message, *encrypted, shifted_alphabets),
            "Caesar encryption keeps each character in its alphabet, others in place");
    require(fuzz::substituted_within_blocks(message, *decrypted, shifted_alphabets),
            "Caesar decryption keeps each character in its alphabet, others in place");
    require(ciphers::decrypt_Caesar(*encrypted, shift) == message,
            "Caesar decryption of the encryption gives back the message");
    return 0;
}

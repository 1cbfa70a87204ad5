// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes Atbash. Neither operation fails; each letter, digit and symbol of the
// substitution stays in its block, every other character at its place, and
// decryption gives back the message exactly. The symbols are mirrored in
// code-point order, so the substitution is its own inverse and both
// operations give the same result.
#include "ciphers/alphabets.h"
#include "ciphers/atbash.h"
#include "fuzz_support.h"

namespace {

namespace alphabets = ciphers::alphabets;

const ciphers::CharTable substituted_blocks =
    fuzz::blocks({alphabets::russian_lower, alphabets::russian_upper, alphabets::latin_lower,
                  alphabets::latin_upper, alphabets::digits, U" !\"#$%+,-./:;=?@|№"});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const std::u32string message = fuzz::field_text({reinterpret_cast<const char *>(data), size});
    fuzz::require_textbook_forms_hold(ciphers::CipherId::atbash, U"\n", message);

    const auto encrypted = ciphers::encrypt_Atbash(message);
    const auto decrypted = ciphers::decrypt_Atbash(message);
    require(encrypted.has_value() && decrypted.has_value(), "Atbash never fails");
    require(fuzz::substituted_within_blocks(message, *encrypted, substituted_blocks),
            "Atbash keeps each character in its block, others in place");
    require(*encrypted == *decrypted, "Atbash encryption and decryption agree");
    require(ciphers::decrypt_Atbash(*encrypted) == message,
            "Atbash decryption of the encryption gives back the message");
    return 0;
}

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the Polybius square. Encryption fails only on a message with nothing
// left after preparation, decryption only on a message of line breaks alone;
// no key makes either fail. Each character of the text comes out as one
// character, those outside the square are never lost, and decryption of the
// encryption gives back the prepared message.
#include "ciphers/alphabets.h"
#include "ciphers/polybius.h"
#include "fuzz_support.h"

namespace {

namespace alphabets = ciphers::alphabets;

const ciphers::CharTable square =
    fuzz::blocks({alphabets::russian_lower_without_yo, U"bdfghijklmnqrstuvwz",
                  U" !\"%&()+,-./:;=?@[\\]", alphabets::digits});

// "ё" and the Latin letters that look like Russian ones become those letters.
constexpr std::u32string_view look_alikes = U"ёaceopxy";
constexpr std::u32string_view replacements = U"еасеорху";

void replace_look_alikes(std::u32string &text) {
    for (char32_t &c : text)
        if (const std::size_t i = look_alikes.find(c); i != std::u32string_view::npos)
            c = replacements[i];
}

void check_decryption_of_any_text(std::u32string_view message, std::u32string_view key) {
    using fuzz::require;
    std::u32string prepared = fuzz::prepared_for_grid_decryption(message);
    replace_look_alikes(prepared);
    const auto decrypted = ciphers::decrypt_Polibiy(message, key);
    require(decrypted.has_value() == !prepared.empty(),
            "Polybius decryption fails only on a message of line breaks");
    if (!decrypted)
        return;
    require(decrypted->size() == prepared.size(),
            "Polybius decryption gives one character per character");
    require(fuzz::same_outsiders(prepared, *decrypted, square),
            "Polybius decryption loses no character outside the square");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const auto [key, message] = fuzz::split_input(data, size);
    check_decryption_of_any_text(message, key);

    auto prepared = fuzz::prepared_for_encryption(message);
    const auto encrypted = ciphers::encrypt_Polibiy(message, key);
    require(encrypted.has_value() == prepared.has_value(),
            "Polybius encryption fails only on an empty message");
    if (!encrypted)
        return 0;
    replace_look_alikes(*prepared);
    require(encrypted->size() == prepared->size(),
            "Polybius encryption gives one character per character");
    require(fuzz::same_outsiders(*prepared, *encrypted, square),
            "Polybius encryption loses no character outside the square");
    require(ciphers::decrypt_Polibiy(*encrypted + ciphers::line_break, key) == *prepared,
            "Polybius decryption of the encryption gives back the prepared message");
    return 0;
}

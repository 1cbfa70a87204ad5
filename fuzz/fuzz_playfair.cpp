// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the Playfair cipher. Encryption fails only on a message with nothing
// left after preparation, decryption only on that or an odd number of grid
// characters; no key makes either fail. Characters outside the grid are never
// lost. For a message without "я", decryption of the encryption gives back the
// prepared message, plus the filler "я" when its grid characters are odd in
// number (the decryption's "яя" deletion cannot tell a message's own "я" from
// a filler, so messages with "я" are only checked for the rest). Encryption
// gives the same result on the message in pieces.
#include "ciphers/alphabets.h"
#include "ciphers/playfair.h"
#include "fuzz_support.h"

namespace {

namespace alphabets = ciphers::alphabets;

constexpr char32_t filler = U'я';

const ciphers::CharTable grid =
    fuzz::blocks({alphabets::russian_lower_without_yo, alphabets::digits, U" !\"#$%&+,-.:;?"});

std::size_t grid_characters(std::u32string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char32_t c) { return grid.contains(c); }));
}

void check_decryption_of_any_text(std::u32string_view message, std::u32string_view key) {
    using fuzz::require;
    const std::u32string prepared = fuzz::prepared_for_grid_decryption(message);
    const auto decrypted = ciphers::decrypt_Playfair(message, key);
    require(decrypted.has_value() == (!prepared.empty() && grid_characters(prepared) % 2 == 0),
            "Playfair decryption fails only on an empty message or an odd count");
    if (decrypted)
        require(fuzz::same_outsiders(prepared, *decrypted, grid),
                "Playfair decryption loses no character outside the grid");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const auto [key, message] = fuzz::split_input(data, size);
    fuzz::require_pieces_give_the_whole(ciphers::cipher(ciphers::CipherId::playfair), key, message);
    check_decryption_of_any_text(message, key);

    const auto prepared = fuzz::prepared_for_encryption(message);
    const auto encrypted = ciphers::encrypt_Playfair(message, key);
    require(encrypted.has_value() == prepared.has_value(),
            "Playfair encryption fails only on an empty message");
    if (!encrypted)
        return 0;
    require(fuzz::same_outsiders(*prepared, *encrypted, grid),
            "Playfair encryption loses no character outside the grid");
    require(grid_characters(*encrypted) % 2 == 0, "Playfair cipher text has whole pairs");

    const auto decrypted = ciphers::decrypt_Playfair(*encrypted + ciphers::line_break, key);
    require(decrypted.has_value(), "Playfair decrypts its own cipher text");
    require(fuzz::same_outsiders(*prepared, *decrypted, grid),
            "Playfair round trip loses no character outside the grid");
    if (prepared->find(filler) != std::u32string::npos)
        return 0;
    std::u32string expected = *prepared;
    if (grid_characters(expected) % 2 == 1)
        expected += filler;
    require(*decrypted == expected,
            "Playfair decryption of the encryption gives back the prepared message");
    return 0;
}

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playfair cipher on a grid of 8 columns by 7 rows holding the Russian
// lower-case letters without "ё", the digits and fourteen symbols (the space
// among them), the code word's characters first. The message is lower-cased
// and enciphered two characters at a time, with the filler letter "я" for an
// odd count and between two equal characters of a pair; decryption deletes
// every "яя", so a message's own "яя" or final "я" does not come back.
// Characters the grid lacks are set aside and put back beside their neighbours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Playfair(std::u32string_view message,
                                               std::u32string_view code_word);
std::optional<std::u32string> decrypt_Playfair(std::u32string_view message,
                                               std::u32string_view code_word);

} // namespace ciphers

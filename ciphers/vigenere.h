// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vigenère cipher: lower-case letters, digits and sixteen symbols move by the letters of a code
// word in turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view code_word);
std::optional<std::u32string> decrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view code_word);

} // namespace ciphers

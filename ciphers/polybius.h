// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Polybius square of 9 by 9 holding the Russian lower-case letters without
// "ё", nineteen Latin letters, twenty symbols (the space among them) and the
// digits, the code word's characters first. Each character's row and column
// are transposed: encryption reads all rows, then all columns, back in pairs.
// The message is lower-cased, and "ё" and the Latin letters that look like
// Russian ones become those letters. Characters the square lacks are set aside
// and put back at their places.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Polibiy(std::u32string_view message,
                                              std::u32string_view code_word);
std::optional<std::u32string> decrypt_Polibiy(std::u32string_view message,
                                              std::u32string_view code_word);

} // namespace ciphers

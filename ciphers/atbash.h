// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Atbash: each letter, digit and one of eighteen symbols is replaced by its mirror; everything else
// passes unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Atbash(std::u32string_view message);
std::optional<std::u32string> decrypt_Atbash(std::u32string_view message);

} // namespace ciphers

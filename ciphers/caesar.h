// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Caesar shift: Russian letters, Latin letters and digits move a whole number of places within
// their own alphabet; everything else passes unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Caesar(std::u32string_view message,
                                             std::u32string_view shift_field);
std::optional<std::u32string> decrypt_Caesar(std::u32string_view message,
                                             std::u32string_view shift_field);

} // namespace ciphers

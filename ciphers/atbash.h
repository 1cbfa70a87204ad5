// Atbash: each letter, digit and one of eighteen symbols is replaced by its mirror; everything else
// passes unchanged.
#pragma once

#include "ciphers/char_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Atbash(std::u32string_view message);
std::optional<std::u32string> decrypt_Atbash(std::u32string_view message);

// The substitution both operations apply (a mirror is its own inverse): for
// callers that substitute a message in pieces of their own.
const CharMap &Atbash_mirror();

} // namespace ciphers

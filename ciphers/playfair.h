// Playfair cipher on an 8 by 7 grid laid out from a code word; characters the grid lacks are set aside and put back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Playfair(std::u32string_view message, std::u32string_view kod);
std::optional<std::u32string> decrypt_Playfair(std::u32string_view message, std::u32string_view kod);

} // namespace ciphers

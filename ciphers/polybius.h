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

// For programs that work on the square's cells rather than on text (the
// code-breaking search). The square's base order and side are in alphabets.h.
namespace polybius_square {

// The character whose cell a lower-case character reads as: the Russian
// letter for «ё» and the Latin look-alikes, the character itself otherwise.
char32_t read_as(char32_t lower);

} // namespace polybius_square

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Polibiy(std::u32string_view message, std::u32string_view kod);
std::optional<std::u32string> decrypt_Polibiy(std::u32string_view message, std::u32string_view kod);

} // namespace ciphers

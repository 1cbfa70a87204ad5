// How the ciphers that lower-case read the message field, side by side for
// encryption and decryption: Vigenère, Playfair and Polybius encrypt the
// prepared message; the two grid ciphers also decrypt one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// For encryption: lower-cased, line breaks as spaces, trailing spaces (the
// field's final line break among them) trimmed. Empty when nothing is left:
// the action fails.
std::optional<std::u32string> prepare_for_encryption(std::u32string_view message);

// For decryption by the grid ciphers: lower-cased, the line breaks at the very
// end removed, the others turned into spaces. Trailing spaces stay, since the
// space is a cell of both grids and a cipher text may end in one. Empty when
// nothing is left: the action fails.
std::optional<std::u32string> prepare_for_decryption(std::u32string_view message);

} // namespace ciphers

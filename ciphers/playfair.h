// Playfair cipher on a grid of 8 columns by 7 rows holding the Russian
// lower-case letters without "ё", the digits and fourteen symbols (the space
// among them), the code word's characters first. The message is lower-cased
// and enciphered two characters at a time, with the filler letter "я" for an
// odd count and between two equal characters of a pair; decryption deletes
// every "яя", so a message's own "яя" or final "я" does not come back.
// Characters the grid lacks are set aside and put back beside their neighbours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

// The grid itself, for programs that work on its cells rather than on text
// (the code-breaking search). Cell n lies in row n / columns, column n % columns.
namespace playfair_grid {

inline constexpr int columns = 8;
inline constexpr int rows = 7;
inline constexpr int cell_count = columns * rows;
inline constexpr char32_t filler = U'я';

// The grid's characters in the order a grid without a code word holds them.
std::u32string_view base_alphabet();

struct CellPair {
    std::uint8_t first, second;
};

// The cells of the plain pair that the cipher pair in cells (first, second)
// came from: the pair rules of decryption, which do not depend on the key.
CellPair decrypted_cells(int first, int second);

} // namespace playfair_grid

// Each argument is field text: a field's whole content followed by its final
// line break. An empty optional means the action failed; an empty string is a
// valid result.
std::optional<std::u32string> encrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod);
std::optional<std::u32string> decrypt_Playfair(std::u32string_view message,
                                               std::u32string_view kod);

} // namespace ciphers

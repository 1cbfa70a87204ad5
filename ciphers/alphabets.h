// The alphabets the ciphers are built from, each in its natural order.
#pragma once

#include <string_view>

namespace ciphers::alphabets {

inline constexpr std::u32string_view russian_lower = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
inline constexpr std::u32string_view russian_upper = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// The 32 lower-case letters without "ё", as the grid ciphers lay them out.
inline constexpr std::u32string_view russian_lower_without_yo = U"абвгдежзийклмнопрстуфхцчшщъыьэюя";
inline constexpr std::u32string_view latin_lower = U"abcdefghijklmnopqrstuvwxyz";
inline constexpr std::u32string_view latin_upper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u32string_view digits = U"0123456789";

static_assert(russian_lower.size() == 33 && russian_upper.size() == 33);
static_assert(russian_lower_without_yo.size() == 32);

} // namespace ciphers::alphabets

// Word lists whose words the grid-cipher search tries as code words: the ones
// Debian's hunspell-ru and wamerican packages install, and any list of one's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// Where the packages install their lists; read at run time.
inline constexpr std::string_view russian_word_list_path = "/usr/share/hunspell/ru_RU.dic";
inline constexpr std::string_view english_word_list_path = "/usr/share/dict/american-english";

// The lists the grid-cipher search reads when given no other: the Russian and
// the English one.
std::vector<std::string> standard_word_lists();

// The words of a UTF-8 list, one a line, lower-cased. A hunspell dictionary's
// first line (the word count) and each entry's "/flags" are dropped; blank
// lines and bytes that are not UTF-8 are skipped. Empty when the file cannot
// be read.
std::optional<std::vector<std::u32string>> read_word_list(const std::string &path);

} // namespace analysis

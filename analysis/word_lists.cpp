// Reading word lists: one word a line, UTF-8 decoded with ICU, lower-cased as
// the engines lower-case a code word.
#include "analysis/word_lists.h"

#include "ciphers/text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace analysis {
namespace {

// A hunspell dictionary starts with the number of its entries.
bool is_count_line(std::string_view line) {
    return !line.empty() &&
           std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The entry without its hunspell flags ("слово/ABC"), and without a carriage
// return left by a list written on another system.
std::string_view entry_word(std::string_view line) {
    line = line.substr(0, line.find('/'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// Decodes UTF-8, leaving out ill-formed sequences.
std::u32string decoded(std::string_view utf8) {
    std::u32string text;
    text.reserve(utf8.size());
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0)
            text.push_back(static_cast<char32_t>(c));
    }
    return text;
}

} // namespace

std::vector<std::string> standard_word_lists() {
    return {std::string(russian_word_list_path), std::string(english_word_list_path)};
}

std::optional<std::vector<std::u32string>> read_word_list(const std::string &path) {
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::vector<std::u32string> words;
    std::string line;
    for (bool first = true; std::getline(file, line); first = false) {
        if (first && is_count_line(line))
            continue;
        const std::string_view word = entry_word(line);
        if (!word.empty())
            words.push_back(ciphers::lower_case(decoded(word)));
    }
    return words;
}

} // namespace analysis

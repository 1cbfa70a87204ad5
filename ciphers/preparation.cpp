#include "ciphers/preparation.h"

#include "ciphers/text.h"

namespace ciphers {

std::optional<std::u32string> prepare_for_encryption(std::u32string_view message) {
    std::u32string text = lower_case(message, LineBreaks::as_spaces);
    if (!trim_trailing_spaces(text))
        return std::nullopt;
    return text;
}

std::optional<std::u32string> prepare_for_decryption(std::u32string_view message) {
    // Only a line break lower-cases to a line break, so the ones at the end can
    // go before lower-casing.
    const std::size_t last = message.find_last_not_of(line_break);
    message.remove_suffix(message.size() - (last == std::u32string_view::npos ? 0 : last + 1));
    if (message.empty())
        return std::nullopt;
    return lower_case(message, LineBreaks::as_spaces);
}

} // namespace ciphers

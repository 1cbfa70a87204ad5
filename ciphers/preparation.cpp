#include "ciphers/preparation.h"

#include "ciphers/text.h"

namespace ciphers {

namespace {

std::optional<std::u32string> trimmed(std::u32string text) {
    if (!trim_trailing_spaces(text))
        return std::nullopt;
    return text;
}

// Only a line break lower-cases to a line break, so the ones at the end can
// go before lower-casing.
std::size_t length_without_final_line_breaks(std::u32string_view message) {
    const std::size_t last = message.find_last_not_of(line_break);
    return last == std::u32string_view::npos ? 0 : last + 1;
}

} // namespace

std::optional<std::u32string> prepare_for_encryption(std::u32string_view message) {
    return trimmed(lower_case(message, LineBreaks::as_spaces));
}

std::optional<std::u32string> prepare_for_decryption(std::u32string_view message) {
    message = message.substr(0, length_without_final_line_breaks(message));
    if (message.empty())
        return std::nullopt;
    return lower_case(message, LineBreaks::as_spaces);
}

std::optional<std::u32string> prepare_for_encryption(std::u32string &&message) {
    lower_case_in_place(message, LineBreaks::as_spaces);
    return trimmed(std::move(message));
}

std::optional<std::u32string> prepare_for_decryption(std::u32string &&message) {
    message.resize(length_without_final_line_breaks(message));
    if (message.empty())
        return std::nullopt;
    lower_case_in_place(message, LineBreaks::as_spaces);
    return std::move(message);
}

} // namespace ciphers

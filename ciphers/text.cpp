#include "ciphers/text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace ciphers {
namespace {

bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// ASCII and the basic Cyrillic block lower-case one to one and without
// context, so they need no trip through ICU.
bool has_simple_lower_case(char32_t c) { return c < 0x80 || (c >= 0x400 && c < 0x460); }

char32_t simple_lower_case(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    if (c >= 0x410 && c <= 0x42F) // А..Я
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) // Ѐ..Џ, Ё among them
        return c + 0x50;
    return c;
}

void append_icu_lower_case(std::u32string_view run, std::u32string& out) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(run.data()),
                                      static_cast<int32_t>(run.size()));
    text.toLower(icu::Locale::getRoot());
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(text.countChar32()));
    UErrorCode status = U_ZERO_ERROR;
    text.toUTF32(reinterpret_cast<UChar32*>(out.data() + start),
                 static_cast<int32_t>(out.size() - start), status);
}

// Lower-cases a run that holds no space or line break, passing through code
// points that ICU cannot take.
void append_lower_case_of_run(std::u32string_view run, std::u32string& out) {
    if (std::all_of(run.begin(), run.end(), has_simple_lower_case)) {
        for (char32_t c : run)
            out.push_back(simple_lower_case(c));
        return;
    }
    while (!run.empty()) {
        auto invalid = std::find_if_not(run.begin(), run.end(), is_scalar_value);
        const auto valid_length = static_cast<std::size_t>(invalid - run.begin());
        if (valid_length > 0)
            append_icu_lower_case(run.substr(0, valid_length), out);
        if (invalid != run.end())
            out.push_back(*invalid);
        run.remove_prefix(std::min(valid_length + 1, run.size()));
    }
}

} // namespace

std::u32string lower_case(std::u32string_view text) {
    // The only context rule of the root locale (final sigma) never looks past
    // a space or a line break, so the text can be lower-cased run by run.
    std::u32string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(U" \n"), text.size());
        append_lower_case_of_run(text.substr(0, end), out);
        if (end < text.size())
            out.push_back(text[end]);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

std::u32string_view without_final_line_break(std::u32string_view field_text) {
    if (!field_text.empty() && field_text.back() == line_break)
        field_text.remove_suffix(1);
    return field_text;
}

void line_breaks_to_spaces(std::u32string& text) { std::replace(text.begin(), text.end(), line_break, U' '); }

bool trim_trailing_spaces(std::u32string& text) {
    const std::size_t last = text.find_last_not_of(U' ');
    text.erase(last == std::u32string::npos ? 0 : last + 1);
    return !text.empty();
}

} // namespace ciphers

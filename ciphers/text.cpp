// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ciphers {
namespace {

bool is_scalar_value(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// A bare carriage return (old Mac files, pasted text) breaks a line as a
// line break does.
constexpr char32_t carriage_return = U'\r';

bool is_word_boundary(char32_t c) {
    return c == U' ' || c == line_break || c == carriage_return;
}

// ASCII and the basic Cyrillic block lower-case one to one and without
// context, so a table serves them without a trip through ICU.
constexpr char32_t simple_range_end = 0x460;
constexpr char32_t not_simple = 0xFFFFFFFF;

using SimpleTable = std::array<char32_t, simple_range_end>;

// The lower-case form of each code point below simple_range_end, or
// not_simple for those the table leaves to ICU (U+0080..U+03FF).
SimpleTable build_simple_lower_case_table() {
    SimpleTable t{};
    for (char32_t c = 0; c < simple_range_end; ++c) {
        if (c >= U'A' && c <= U'Z')
            t[c] = c + (U'a' - U'A');
        else if (c < 0x80)
            t[c] = c;
        else if (c < 0x400)
            t[c] = not_simple;
        else if (c <= 0x40F) // Ѐ..Џ, Ё among them
            t[c] = c + 0x50;
        else if (c <= 0x42F) // А..Я
            t[c] = c + 0x20;
        else
            t[c] = c;
    }
    return t;
}

// The same table, or one that also turns line breaks and carriage returns
// into spaces: nothing else lower-cases to either, and ICU never sees one (it
// ends a word), so this equals lower-casing and then replacing them, in one pass.
const SimpleTable &simple_lower_case_table(LineBreaks line_breaks) {
    static const SimpleTable keeping = build_simple_lower_case_table();
    static const SimpleTable as_spaces = [] {
        SimpleTable t = build_simple_lower_case_table();
        t[line_break] = U' ';
        t[carriage_return] = U' ';
        return t;
    }();
    return line_breaks == LineBreaks::keep ? keeping : as_spaces;
}

void append_icu_lower_case(std::u32string_view run, std::u32string &out) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32 *>(run.data()), static_cast<int32_t>(run.size()));
    text.toLower(icu::Locale::getRoot());
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(text.countChar32()));
    UErrorCode status = U_ZERO_ERROR;
    text.toUTF32(reinterpret_cast<UChar32 *>(out.data() + start),
                 static_cast<int32_t>(out.size() - start), status);
}

// Lower-cases a word through ICU, passing through code points that ICU
// cannot take.
void append_icu_lower_case_of_word(std::u32string_view word, std::u32string &out) {
    while (!word.empty()) {
        auto invalid = std::find_if_not(word.begin(), word.end(), is_scalar_value);
        const auto valid_length = static_cast<std::size_t>(invalid - word.begin());
        if (valid_length > 0)
            append_icu_lower_case(word.substr(0, valid_length), out);
        if (invalid != word.end())
            out.push_back(*invalid);
        word.remove_prefix(std::min(valid_length + 1, word.size()));
    }
}

// Lower-cases eight ASCII characters side by side, with no table lookup;
// false, with nothing written, when one of them is not ASCII or is a carriage
// return. `in` may be `out`.
#ifdef __SSE2__
bool lower_case_eight_ascii(const char32_t *in, char32_t *out, char32_t line_break_form) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 4));
    const __m128i beyond_ascii = _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi32(~0x7F));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(beyond_ascii, _mm_setzero_si128())) != 0xFFFF)
        return false;
    const __m128i carriage_returns = _mm_set1_epi32(carriage_return);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(low, carriage_returns),
                                       _mm_cmpeq_epi32(high, carriage_returns))) != 0)
        return false; // rare: the table's loop gives it its form
    const auto lower = [line_break_form](__m128i c) {
        const __m128i capital = _mm_and_si128(_mm_cmpgt_epi32(c, _mm_set1_epi32(U'A' - 1)),
                                              _mm_cmplt_epi32(c, _mm_set1_epi32(U'Z' + 1)));
        c = _mm_add_epi32(c, _mm_and_si128(capital, _mm_set1_epi32(U'a' - U'A')));
        const __m128i is_line_break = _mm_cmpeq_epi32(c, _mm_set1_epi32(line_break));
        return _mm_or_si128(_mm_andnot_si128(is_line_break, c),
                            _mm_and_si128(is_line_break, _mm_set1_epi32(line_break_form)));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), lower(low));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4), lower(high));
    return true;
}
#else
bool lower_case_eight_ascii(const char32_t *in, char32_t *out, char32_t line_break_form) {
    char32_t any = 0;
    for (int j = 0; j < 8; ++j) {
        any |= in[j];
        if (in[j] == carriage_return)
            return false; // rare: the table's loop gives it its form
    }
    if (any >= 0x80)
        return false;
    for (int j = 0; j < 8; ++j) {
        const char32_t c = in[j];
        const char32_t lower = c - U'A' < 26 ? c + (U'a' - U'A') : c;
        out[j] = c == line_break ? line_break_form : lower;
    }
    return true;
}
#endif

// Writes the table's lower-case form of each character from text[from] on to
// out, up to the first character the table leaves to ICU; returns its index
// (text.size() when there is none). Kept apart so that the loop stays small.
std::size_t lower_case_common_run(const SimpleTable &table, std::u32string_view text,
                                  std::size_t from, char32_t *out) {
    const char32_t line_break_form = table[line_break];
    std::size_t i = from;
    while (true) {
        for (; i + 8 <= text.size() && lower_case_eight_ascii(&text[i], out, line_break_form);
             i += 8)
            out += 8;
        // A block with other characters, or the last few, one at a time.
        const std::size_t stop = std::min(text.size(), i + 8);
        for (; i < stop; ++i) {
            const char32_t c = text[i];
            const char32_t lower = c < simple_range_end ? table[c] : not_simple;
            if (lower == not_simple)
                return i;
            *out++ = lower;
        }
        if (i == text.size())
            return i;
    }
}

} // namespace

void append_lower_case(std::u32string_view text, LineBreaks line_breaks, std::u32string &out) {
    // The table handles the common characters. A word holding any other
    // character goes whole through ICU: the only context rule of the root
    // locale (final sigma) looks at neighbouring letters but never past a
    // space or a line break, so words can be lower-cased one at a time.
    const SimpleTable &table = simple_lower_case_table(line_breaks);
    // Room for the rest of the text stays at hand: out.size() - written never
    // falls below text.size() - i.
    std::size_t written = out.size();
    out.resize(written + text.size());
    std::size_t i = 0;
    std::u32string word_lower; // one word through ICU, reused
    while (true) {
        const std::size_t stop = lower_case_common_run(table, text, i, out.data() + written);
        written += stop - i;
        i = stop;
        if (i == text.size())
            break;
        // The word's start: the characters before text[i] in it were common
        // ones, each written as one code point, so out steps back by as many.
        std::size_t word_start = i;
        while (word_start > 0 && !is_word_boundary(text[word_start - 1]))
            --word_start;
        std::size_t word_end = i;
        while (word_end < text.size() && !is_word_boundary(text[word_end]))
            ++word_end;
        word_lower.clear();
        append_icu_lower_case_of_word(text.substr(word_start, word_end - word_start), word_lower);
        written -= i - word_start;
        // Grow only when a word came out longer, and then geometrically, so
        // that the whole text is written in linear time.
        const std::size_t needed = written + word_lower.size() + (text.size() - word_end);
        if (needed > out.size())
            out.resize(std::max(needed, out.size() + out.size() / 2));
        std::copy(word_lower.begin(), word_lower.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(written));
        written += word_lower.size();
        i = word_end; // the boundary after the word, if any, is a common character
    }
    out.resize(written);
}

std::u32string lower_case(std::u32string_view text, LineBreaks line_breaks) {
    std::u32string out;
    append_lower_case(text, line_breaks, out);
    return out;
}

std::size_t context_free_lower_case_length(std::u32string_view text) {
    const SimpleTable &table = simple_lower_case_table(LineBreaks::keep);
    const auto needs_icu = [&table](char32_t c) {
        return c >= simple_range_end || table[c] == not_simple;
    };
    return static_cast<std::size_t>(std::find_if(text.begin(), text.end(), needs_icu) -
                                    text.begin());
}

void lower_case_in_place(std::u32string &text, LineBreaks line_breaks) {
    // Each common character is read before its lower-case form overwrites it.
    const std::size_t stop =
        lower_case_common_run(simple_lower_case_table(line_breaks), text, 0, text.data());
    if (stop == text.size())
        return;
    // From the start of the word that needs ICU, the copying way: the word's
    // characters already written are lower-case and stay so.
    std::size_t word_start = stop;
    while (word_start > 0 && !is_word_boundary(text[word_start - 1]))
        --word_start;
    const std::u32string rest =
        lower_case(std::u32string_view(text).substr(word_start), line_breaks);
    text.resize(word_start);
    text += rest;
}

std::u32string_view without_final_line_break(std::u32string_view field_text) {
    if (!field_text.empty() && field_text.back() == line_break)
        field_text.remove_suffix(1);
    return field_text;
}

void line_breaks_to_spaces(std::u32string &text) {
    // A select rather than a conditional store, so that the compiler can
    // handle several characters at a time.
    for (char32_t &c : text)
        c = c == line_break || c == carriage_return ? U' ' : c;
}

bool trim_trailing_spaces(std::u32string &text) {
    const std::size_t last = text.find_last_not_of(U' ');
    text.erase(last == std::u32string::npos ? 0 : last + 1);
    return !text.empty();
}

} // namespace ciphers

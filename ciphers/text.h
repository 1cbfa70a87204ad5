// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Steps that several ciphers apply to field text: lower-casing, line breaks,
// trimming. A field text always ends with the field's own final line break.
#pragma once

#include <string>
#include <string_view>

namespace ciphers {

inline constexpr char32_t line_break = U'\n';

enum class LineBreaks { keep, as_spaces };

// Full Unicode lower-case mapping of the root locale (ICU). Code points that
// are not Unicode scalar values (surrogates, values past U+10FFFF) pass through
// unchanged. The result may be longer than the input ("İ" becomes two code points).
// With LineBreaks::as_spaces every line break and carriage return also
// becomes a space, in the same pass.
std::u32string lower_case(std::u32string_view text, LineBreaks line_breaks = LineBreaks::keep);

// The same, appended to out.
void append_lower_case(std::u32string_view text, LineBreaks line_breaks, std::u32string &out);

// The length of text's start that lower-cases character by character, each
// character without regard to its neighbours and without ICU.
std::size_t context_free_lower_case_length(std::u32string_view text);

// The same, in the text's own storage as far as the common characters go.
void lower_case_in_place(std::u32string &text, LineBreaks line_breaks = LineBreaks::keep);

// The field text without its final line break (unchanged if it has none).
std::u32string_view without_final_line_break(std::u32string_view field_text);

// Replaces every line break, and every carriage return, by a space.
void line_breaks_to_spaces(std::u32string &text);

// Removes trailing spaces; returns false when nothing is left.
bool trim_trailing_spaces(std::u32string &text);

} // namespace ciphers

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing for the command line: whole files or standard input
// as strict UTF-8, field text, standard output, and the error that ends a run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cli {

enum ExitStatus { success = 0, action_failed = 1, usage_or_input_error = 2 };

inline constexpr std::string_view program = "tainograf-cli";

// Ends the run: a message for standard error and the exit status.
struct Fatal {
    ExitStatus status;
    std::string message;
};

// "standard input" for "-", else the quoted path, in the user's language.
std::string source_name(std::string_view path);

// The whole file, or standard input for "-"; Fatal (usage_or_input_error)
// when it cannot be read, when it holds more than `at_most` bytes (`too_much`,
// {1} the source and {2} the size; no more is read), or when `keep_going`
// (empty: always yes), asked while the source gives nothing and after each
// piece, says no before it ends (`too_slow`, {1} the source).
std::string read_at_most(const std::string &path, std::size_t at_most, std::string_view too_much,
                         const std::function<bool()> &keep_going = {},
                         std::string_view too_slow = {});

// "16 MiB".
std::string size_text(std::size_t bytes);

// The errors of reading a source ("standard input" or a quoted path), of
// invalid UTF-8 in it, and of writing the result; `error` is an errno value.
Fatal read_failure(const std::string &source, int error);
Fatal invalid_utf8(const std::string &source, std::size_t offset);
Fatal write_failure(int error);

// Refuses bytes that are not UTF-8 (Fatal); returns how many code points they hold.
std::size_t checked_code_points(std::string_view bytes, const std::string &source);

bool ends_with_line_break(std::string_view bytes);

// The text as a field hands it over: with one line break appended unless it
// already ends with one. Frees the bytes once decoded.
std::u32string field_text(std::string bytes, const std::string &source);

// "tainograf-cli: note: TEXT" on standard error.
void print_note(const std::string &text);

// To standard output; Fatal when it cannot be written.
void write_bytes(std::string_view bytes);
void write_text(std::u32string_view text);

} // namespace cli

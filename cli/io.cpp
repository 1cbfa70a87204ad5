// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/io.h"
#include "cli/translation.h"

#include "analysis/source_reading.h"
#include "ciphers/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cli {
namespace {

constexpr std::size_t output_piece_code_points = std::size_t{1} << 16;

} // namespace

std::string source_name(std::string_view path) {
    return path == "-" ? _("standard input") : in_quotes(path);
}

Fatal write_failure(int error) {
    return {usage_or_input_error,
            sentence(_("cannot write the result: {1}"), {std::strerror(error)})};
}

std::string size_text(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return sentence(_("{1} MiB"), {std::to_string(bytes >> 20)});
    return sentence(plural("{1} byte", "{1} bytes", bytes), {std::to_string(bytes)});
}

Fatal read_failure(const std::string &source, int error) {
    return {usage_or_input_error,
            sentence(_("cannot read {1}: {2}"), {source, std::strerror(error)})};
}

Fatal invalid_utf8(const std::string &source, std::size_t offset) {
    return {usage_or_input_error,
            sentence(_("{1}: invalid UTF-8 at byte offset {2}"), {source, std::to_string(offset)})};
}

std::string read_at_most(const std::string &path, std::size_t at_most, std::string_view too_much,
                         const std::function<bool()> &keep_going, std::string_view too_slow) {
    std::string bytes;
    std::error_code size_error;
    const auto size = path == "-" ? 0 : std::filesystem::file_size(path, size_error);
    if (!size_error && size <= at_most)
        bytes.reserve(size);
    // Up to one byte past the limit, to tell a text of at_most bytes from a longer one.
    bool too_long = false;
    const analysis::SourceRead read = analysis::read_source(
        path, keep_going ? keep_going : [] { return true; },
        [&](std::string_view piece) {
            too_long = piece.size() > at_most - bytes.size();
            bytes.append(piece.substr(0, too_long ? at_most - bytes.size() : piece.size()));
            return !too_long;
        });
    if (read.end == analysis::SourceEnd::failed)
        throw read_failure(source_name(path), read.error);
    if (too_long)
        throw Fatal{usage_or_input_error,
                    sentence(too_much, {source_name(path), size_text(at_most)})};
    if (read.end == analysis::SourceEnd::stopped)
        throw Fatal{usage_or_input_error, sentence(too_slow, {source_name(path)})};
    return bytes;
}

std::size_t checked_code_points(std::string_view bytes, const std::string &source) {
    const ciphers::Utf8Scan scan = ciphers::scan_utf8(bytes);
    if (scan.first_invalid_byte)
        throw invalid_utf8(source, *scan.first_invalid_byte);
    return scan.code_points;
}

bool ends_with_line_break(std::string_view bytes) {
    return !bytes.empty() && bytes.back() == '\n';
}

std::u32string field_text(std::string bytes, const std::string &source) {
    const std::size_t code_points = checked_code_points(bytes, source);
    std::u32string text;
    text.reserve(code_points + 1);
    ciphers::append_decoded(bytes, text);
    if (!ends_with_line_break(bytes))
        text.push_back(U'\n');
    return text;
}

void print_note(const std::string &text) {
    std::fprintf(stderr, _("%s: note: %s\n"), program.data(), text.c_str());
}

void write_bytes(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw write_failure(errno);
}

void write_text(std::u32string_view text) {
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size(); pos += output_piece_code_points) {
        bytes.clear();
        ciphers::append_encoded(text.substr(pos, output_piece_code_points), bytes);
        write_bytes(bytes);
    }
}

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/io.h"
#include "cli/translation.h"

#include "ciphers/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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

std::string read_all(const std::string &path) {
    return read_at_most(path, std::string::npos, {});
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

std::string read_at_most(const std::string &path, std::size_t at_most, std::string_view too_much) {
    const bool from_stdin = path == "-";
    errno = 0;
    std::FILE *file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        throw read_failure(source_name(path), errno);

    std::string bytes;
    std::error_code size_error;
    const auto size = from_stdin ? 0 : std::filesystem::file_size(path, size_error);
    if (!size_error && size <= at_most)
        bytes.reserve(size);
    std::vector<char> buffer(std::size_t{1} << 16);
    // Up to one byte past the limit, to tell a text of at_most bytes from a longer one.
    const auto room = [&] {
        const std::size_t left = at_most - bytes.size();
        return left < buffer.size() ? left + 1 : buffer.size();
    };
    std::size_t count;
    while (bytes.size() <= at_most && (count = std::fread(buffer.data(), 1, room(), file)) > 0)
        bytes.append(buffer.data(), count);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    if (!from_stdin)
        std::fclose(file);
    if (failed)
        throw read_failure(source_name(path), error);
    if (bytes.size() > at_most)
        throw Fatal{usage_or_input_error,
                    sentence(too_much, {source_name(path), size_text(at_most)})};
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

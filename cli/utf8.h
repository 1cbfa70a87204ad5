// Strict UTF-8 for the command line: checking, decoding and encoding. Input is
// refused at its first ill-formed sequence (overlong forms, surrogates, values
// past U+10FFFF, truncated or stray bytes), whose byte offset is reported.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Utf8Scan {
    std::size_t code_points = 0;
    // Offset, counted from 0, of the first byte of the first ill-formed sequence.
    std::optional<std::size_t> first_invalid_byte;
};

Utf8Scan scan_utf8(std::string_view bytes);

// Appends the code points of bytes that scan_utf8 found well-formed.
void append_decoded(std::string_view valid_bytes, std::u32string &out);

// Appends the UTF-8 form of text, whose code points are Unicode scalar values.
void append_encoded(std::u32string_view text, std::string &out);

// The smallest length of at least min(wanted, size) that ends on a boundary
// between sequences of the well-formed valid_bytes.
std::size_t sequence_boundary(std::string_view valid_bytes, std::size_t wanted);

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 for the whole program: strict checking, decoding and encoding for the
// command line, whose input is refused at its first ill-formed sequence
// (overlong forms, surrogates, values past U+10FFFF, truncated or stray bytes)
// with its byte offset; and a lenient decoder for texts the program only reads
// (word lists, the corpora of the language model).
#pragma once

#include "ciphers/char_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ciphers {

struct Utf8Scan {
    std::size_t code_points = 0;
    // Offset, counted from 0, of the first byte of the first ill-formed sequence.
    std::optional<std::size_t> first_invalid_byte;
};

Utf8Scan scan_utf8(std::string_view bytes);

// The length of the longest prefix of bytes made of well-formed sequences.
// Where it falls short of bytes.size() by fewer than four bytes, the rest may
// be a sequence cut short that more input would complete.
std::size_t well_formed_prefix(std::string_view bytes);

// Writes the code points of bytes that scan_utf8 found well-formed to out,
// which has room for valid_bytes.size() of them; returns the end of what was written.
char32_t *decode(std::string_view valid_bytes, char32_t *out);

// Writes the UTF-8 form of text to out, which has room for 4 * text.size()
// bytes (it may write one byte past the returned end); returns the end of
// what was written.
char *encode(std::u32string_view text, char *out);

// Appends the code points of bytes that scan_utf8 found well-formed.
void append_decoded(std::string_view valid_bytes, std::u32string &out);

// Appends the UTF-8 form of text, whose code points are Unicode scalar values.
void append_encoded(std::u32string_view text, std::string &out);
std::string encoded(std::u32string_view text);

// What the lenient decoder makes of an ill-formed sequence: each maximal
// start of one that could still have been well-formed (or a single stray
// byte) is left out, or becomes one U+FFFD.
enum class IllFormed { skip, replace };

// Decodes any bytes: the well-formed sequences as their code points, the rest as IllFormed says.
std::u32string decoded_leniently(std::string_view bytes, IllFormed ill_formed);

// A substitution of code points applied straight to UTF-8: each well-formed
// sequence becomes the UTF-8 form of its substitute, with no code points in
// between. The common characters (below U+0800) take one table lookup.
class Utf8Substitution {
  public:
    explicit Utf8Substitution(const ciphers::CharMap &substitution);

    // Writes the substituted form of bytes that scan_utf8 found well-formed to
    // out, which has room for 4 * valid_bytes.size() bytes; returns the end of
    // what was written.
    char *apply(std::string_view valid_bytes, char *out) const;

  private:
    static constexpr char32_t short_range_end = 0x800; // one or two bytes
    struct Encoded {
        char bytes[4];
        std::uint32_t length;
    };
    static constexpr unsigned char not_one_ascii_byte = 0x80;
    ciphers::CharMap substitution_;
    std::array<Encoded, short_range_end> short_substitutes_;
    // The substitute of each ASCII character when it is one ASCII character
    // too, else not_one_ascii_byte.
    std::array<unsigned char, 0x80> ascii_substitutes_;
    // Whether every ASCII character has a one-byte ASCII substitute, so that
    // a run of them comes out just as long (Caesar; Atbash turns a space into «№»).
    bool ascii_stays_one_byte_ = true;

    // Such a substitution of the ASCII characters as a few ranges, each moved
    // by its own amount (a Caesar shift makes six: two for each cycle). Held
    // as sixteen copies of each byte, ready for 16 characters at a time: a
    // character c is in the range when (signed) c + bias < limit. Unused
    // ranges hold no character, so that every block takes the same steps.
    static constexpr std::size_t max_ascii_ranges = 6;
    struct ShiftedRanges {
        using Bytes = std::array<std::int8_t, 16>;
        alignas(16) std::array<Bytes, max_ascii_ranges> bias{}, limit{}, shift{};
    };
    std::optional<ShiftedRanges> ascii_ranges_;

    static std::optional<ShiftedRanges> shifted_ranges(const std::array<unsigned char, 0x80> &);
    static char *put(const Encoded &substitute, char *out);
    const char *apply_to_one(const char *sequence, char *&out) const;
    char *apply_to_ascii(const char *from, const char *to, char *out) const;
};

// The smallest length of at least min(wanted, size) that ends on a boundary
// between sequences of the well-formed valid_bytes.
std::size_t sequence_boundary(std::string_view valid_bytes, std::size_t wanted);

} // namespace ciphers

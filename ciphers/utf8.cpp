// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Strict UTF-8, following the table of well-formed byte sequences of the
// Unicode standard: the lead byte fixes the length and the range of the second
// byte; every later byte is a plain continuation byte.
#include "ciphers/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#endif

namespace ciphers {
namespace {

struct SequenceRule {
    int length = 0; // 0: the byte cannot start a sequence
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
};

constexpr SequenceRule rule_for(unsigned char lead) {
    if (lead < 0x80)
        return {1};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF}; // no overlong forms
    if (lead == 0xED)
        return {3, 0x80, 0x9F}; // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF}; // no overlong forms
    if (lead == 0xF4)
        return {4, 0x80, 0x8F}; // nothing past U+10FFFF
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    return {};
}

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence at pos, or 0 when it is ill-formed.
std::size_t sequence_length(std::string_view bytes, std::size_t pos) {
    const SequenceRule rule = rule_for(static_cast<unsigned char>(bytes[pos]));
    const auto length = static_cast<std::size_t>(rule.length);
    if (length == 0 || bytes.size() - pos < length)
        return 0;
    if (length == 1)
        return 1;
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    if (second < rule.second_low || second > rule.second_high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!is_continuation(static_cast<unsigned char>(bytes[pos + i])))
            return 0;
    return length;
}

// The length of the ill-formed sequence at pos: the bytes that could still
// have begun a well-formed one, at least one.
std::size_t ill_formed_length(std::string_view bytes, std::size_t pos) {
    const SequenceRule rule = rule_for(static_cast<unsigned char>(bytes[pos]));
    const auto longest = std::min(static_cast<std::size_t>(rule.length), bytes.size() - pos);
    if (longest < 2)
        return 1;
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    if (second < rule.second_low || second > rule.second_high)
        return 1;
    std::size_t length = 2;
    while (length < longest && is_continuation(static_cast<unsigned char>(bytes[pos + length])))
        ++length;
    return length;
}

// Eight bytes at a time while they are all ASCII, the common case.
bool all_ascii(const char *eight_bytes) {
    std::uint64_t word;
    std::memcpy(&word, eight_bytes, sizeof word);
    return (word & 0x8080'8080'8080'8080) == 0;
}

#if defined(__SSE2__)
__m128i load16(const char *bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
}

// A bit for each of the sixteen bytes that is not ASCII.
unsigned non_ascii_bits(__m128i bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}
#endif

// The end of the run of ASCII bytes that starts at `from`: the first byte
// of 0x80 or above, or `end`. Latin text is mostly such runs, so they are
// crossed 32 bytes at a time where SSE2 is at hand, else eight at a time.
const char *end_of_ascii(const char *from, const char *end) {
#if defined(__SSE2__)
    for (; end - from >= 32; from += 32) {
        const __m128i first = load16(from), second = load16(from + 16);
        if (non_ascii_bits(_mm_or_si128(first, second)) != 0) {
            const unsigned bits = non_ascii_bits(first) | non_ascii_bits(second) << 16;
            return from + std::countr_zero(bits);
        }
    }
    if (end - from >= 16) {
        if (const unsigned bits = non_ascii_bits(load16(from)); bits != 0)
            return from + std::countr_zero(bits);
        from += 16;
    }
#endif
    for (; end - from >= 8 && all_ascii(from); from += 8) {
    }
    while (from < end && static_cast<unsigned char>(*from) < 0x80)
        ++from;
    return from;
}

} // namespace

std::size_t well_formed_prefix(std::string_view bytes) {
    const char *const start = bytes.data(), *const end = start + bytes.size();
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        pos = static_cast<std::size_t>(end_of_ascii(start + pos, end) - start);
        if (pos == bytes.size())
            break;
        const std::size_t length = sequence_length(bytes, pos);
        if (length == 0)
            break;
        pos += length;
    }
    return pos;
}

Utf8Scan scan_utf8(std::string_view bytes) {
    Utf8Scan scan;
    const std::size_t valid = well_formed_prefix(bytes);
    if (valid < bytes.size())
        scan.first_invalid_byte = valid;
    // Every sequence has exactly one byte that is not a continuation byte.
    for (char byte : bytes.substr(0, valid))
        scan.code_points += !is_continuation(static_cast<unsigned char>(byte));
    return scan;
}

char32_t *decode(std::string_view valid_bytes, char32_t *out) {
    static constexpr unsigned char lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    const char *byte = valid_bytes.data();
    const char *const end = byte + valid_bytes.size();
    while (byte < end) {
        for (; end - byte >= 8 && all_ascii(byte); byte += 8)
            for (int i = 0; i < 8; ++i)
                *out++ = static_cast<unsigned char>(byte[i]);
        if (byte == end)
            break;
        const auto lead = static_cast<unsigned char>(*byte);
        const auto length = static_cast<std::size_t>(rule_for(lead).length);
        char32_t c = lead & lead_bits[length];
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<unsigned char>(byte[i]) & 0x3F);
        *out++ = c;
        byte += length;
    }
    return out;
}

void append_decoded(std::string_view valid_bytes, std::u32string &out) {
    const std::size_t start = out.size();
    // Room for a code point a byte when the storage has it; else exactly the
    // code points, so that a long text is not given four bytes a byte.
    const std::size_t room = out.capacity() - start >= valid_bytes.size()
                                 ? valid_bytes.size()
                                 : static_cast<std::size_t>(std::count_if(
                                       valid_bytes.begin(), valid_bytes.end(),
                                       [](char byte) { return (byte & 0xC0) != 0x80; }));
    out.resize(start + room);
    out.resize(static_cast<std::size_t>(decode(valid_bytes, out.data() + start) - out.data()));
}

namespace {

bool all_ascii(const char32_t *eight_code_points) {
    char32_t any = 0;
    for (int i = 0; i < 8; ++i)
        any |= eight_code_points[i];
    return any < 0x80;
}

// The UTF-8 form of each character below U+0800, one byte or two, and its
// length: made when the program is compiled.
struct ShortForm {
    unsigned char bytes[2];
    unsigned char length;
};

constexpr std::array<ShortForm, 0x800> short_forms = [] {
    std::array<ShortForm, 0x800> forms{};
    for (unsigned c = 0; c < forms.size(); ++c)
        forms[c] = c < 0x80 ? ShortForm{{static_cast<unsigned char>(c), 0}, 1}
                            : ShortForm{{static_cast<unsigned char>(0xC0 | (c >> 6)),
                                         static_cast<unsigned char>(0x80 | (c & 0x3F))},
                                        2};
    return forms;
}();

// One character's UTF-8 form at out; returns the end of it. A character
// below U+0800 takes one lookup, with no branch on its length (Russian text
// mixed with Latin letters, digits and spaces would mispredict it), and
// writes a second byte either way: out has room for it.
inline char *encode_one(char32_t c, char *out) {
    if (c < 0x800) [[likely]] {
        const ShortForm &form = short_forms[c];
        std::memcpy(out, form.bytes, 2);
        return out + form.length;
    }
    const auto put = [&out](char32_t value) { *out++ = static_cast<char>(value); };
    if (c < 0x10000) {
        put(0xE0 | (c >> 12));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
    }
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
    return out;
}

} // namespace

char *encode(std::u32string_view text, char *out) {
    const char32_t *c = text.data();
    const char32_t *const end = c + text.size();
    // Eight characters at a time: copied as bytes when all are ASCII, as in
    // Latin text, else each encoded in turn (a Polybius result mixes Russian
    // and Latin letters), so that no character is looked at twice.
    for (; end - c >= 8; c += 8) {
        if (all_ascii(c)) {
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<char>(c[i]);
            out += 8;
        } else {
            for (int i = 0; i < 8; ++i)
                out = encode_one(c[i], out);
        }
    }
    while (c < end)
        out = encode_one(*c++, out);
    return out;
}

std::u32string decoded_leniently(std::string_view bytes, IllFormed ill_formed) {
    std::u32string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t valid = well_formed_prefix(bytes);
        append_decoded(bytes.substr(0, valid), text);
        if (valid == bytes.size())
            break;
        if (ill_formed == IllFormed::replace)
            text.push_back(U'\uFFFD');
        bytes.remove_prefix(valid + ill_formed_length(bytes, valid));
    }
    return text;
}

std::string encoded(std::u32string_view text) {
    std::string bytes;
    append_encoded(text, bytes);
    return bytes;
}

void append_encoded(std::u32string_view text, std::string &out) {
    // Sized once, then filled: far quicker than a push_back per byte.
    std::size_t length = 0;
    for (char32_t c : text)
        length += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    const std::size_t start = out.size();
    out.resize(start + length + 1); // encode may write one byte past the last character
    encode(text, out.data() + start);
    out.resize(start + length);
}

Utf8Substitution::Utf8Substitution(const ciphers::CharMap &substitution)
    : substitution_(substitution) {
    for (char32_t c = 0; c < short_range_end; ++c) {
        Encoded &substitute = short_substitutes_[c];
        const char32_t replacement = substitution_(c);
        substitute.length = static_cast<std::uint32_t>(encode({&replacement, 1}, substitute.bytes) -
                                                       substitute.bytes);
        if (c < ascii_substitutes_.size()) {
            ascii_substitutes_[c] =
                replacement < 0x80 ? static_cast<unsigned char>(replacement) : not_one_ascii_byte;
            ascii_stays_one_byte_ = ascii_stays_one_byte_ && replacement < 0x80;
        }
    }
    if (ascii_stays_one_byte_)
        ascii_ranges_ = shifted_ranges(ascii_substitutes_);
}

// The ranges of ASCII characters that one shift each takes to their
// substitutes, or nothing when there are more than max_ascii_ranges of them.
auto Utf8Substitution::shifted_ranges(const std::array<unsigned char, 0x80> &substitutes)
    -> std::optional<ShiftedRanges> {
    ShiftedRanges ranges;
    for (ShiftedRanges::Bytes &limit : ranges.limit)
        limit.fill(-0x80); // no c + bias is below it
    std::size_t count = 0;
    const auto shift_of = [&](int c) { return substitutes[static_cast<std::size_t>(c)] - c; };
    for (int first = 0, next; first < 0x80; first = next) {
        for (next = first + 1; next < 0x80 && shift_of(next) == shift_of(first); ++next) {
        }
        if (shift_of(first) == 0)
            continue;
        if (count == max_ascii_ranges)
            return std::nullopt;
        // c + bias takes the range to -128 and up, everything below it to
        // 1..127 and everything past it to limit and up.
        ranges.bias[count].fill(static_cast<std::int8_t>(0x80 - first));
        ranges.limit[count].fill(static_cast<std::int8_t>(-0x80 + (next - first)));
        ranges.shift[count].fill(static_cast<std::int8_t>(shift_of(first)));
        ++count;
    }
    return ranges;
}

// All four bytes are copied, only the substitute's own count kept: out has
// room, and no branch depends on the length.
char *Utf8Substitution::put(const Encoded &substitute, char *out) {
    std::memcpy(out, substitute.bytes, sizeof substitute.bytes);
    return out + substitute.length;
}

// Substitutes the sequence starting at `sequence`; returns the next one.
const char *Utf8Substitution::apply_to_one(const char *sequence, char *&out) const {
    const auto lead = static_cast<unsigned char>(*sequence);
    if (lead >= 0xE0) { // three or four bytes: rare, decoded and encoded in full
        const auto length = static_cast<std::size_t>(rule_for(lead).length);
        char32_t c;
        decode({sequence, length}, &c);
        const char32_t replacement = substitution_(c);
        out = encode({&replacement, 1}, out);
        return sequence + length;
    }
    char32_t c = lead;
    if (lead >= 0x80)
        c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(*++sequence) & 0x3F);
    out = put(short_substitutes_[c], out);
    return sequence + 1;
}

// Substitutes the ASCII bytes from `from` to `to`.
char *Utf8Substitution::apply_to_ascii(const char *from, const char *to, char *out) const {
    if (!ascii_stays_one_byte_) {
        for (; from < to; ++from)
            out = put(short_substitutes_[static_cast<unsigned char>(*from)], out);
        return out;
    }
#if defined(__SSE2__)
    if (ascii_ranges_) {
        const ShiftedRanges &ranges = *ascii_ranges_;
        const auto vector = [](const ShiftedRanges::Bytes &bytes) {
            return _mm_load_si128(reinterpret_cast<const __m128i *>(bytes.data()));
        };
        const auto substituted = [&](__m128i bytes) {
            __m128i shift = _mm_setzero_si128();
            for (std::size_t r = 0; r < max_ascii_ranges; ++r) {
                const __m128i moved = _mm_add_epi8(bytes, vector(ranges.bias[r]));
                const __m128i in_range = _mm_cmpgt_epi8(vector(ranges.limit[r]), moved);
                shift = _mm_add_epi8(shift, _mm_and_si128(in_range, vector(ranges.shift[r])));
            }
            return _mm_add_epi8(bytes, shift);
        };
        const auto store16 = [](char *at, __m128i bytes) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at), bytes);
        };
        for (; to - from >= 32; from += 32, out += 32) {
            store16(out, substituted(load16(from)));
            store16(out + 16, substituted(load16(from + 16)));
        }
        for (; to - from >= 16; from += 16, out += 16)
            store16(out, substituted(load16(from)));
    }
#endif
    for (; from < to; ++from)
        *out++ = static_cast<char>(ascii_substitutes_[static_cast<unsigned char>(*from)]);
    return out;
}

char *Utf8Substitution::apply(std::string_view valid_bytes, char *out) const {
    const char *byte = valid_bytes.data();
    const char *const end = byte + valid_bytes.size();
    while (byte < end) {
        const char *const ascii_end = end_of_ascii(byte, end);
        out = apply_to_ascii(byte, ascii_end, out);
        byte = ascii_end;
        while (byte < end && static_cast<unsigned char>(*byte) >= 0x80)
            byte = apply_to_one(byte, out);
    }
    return out;
}

std::size_t sequence_boundary(std::string_view valid_bytes, std::size_t wanted) {
    std::size_t end = std::min(wanted, valid_bytes.size());
    while (end < valid_bytes.size() &&
           is_continuation(static_cast<unsigned char>(valid_bytes[end])))
        ++end;
    return end;
}

} // namespace ciphers

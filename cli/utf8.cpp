// Strict UTF-8, following the table of well-formed byte sequences of the
// Unicode standard: the lead byte fixes the length and the range of the second
// byte; every later byte is a plain continuation byte.
#include "cli/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cli {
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

// Eight bytes at a time while they are all ASCII, the common case.
bool all_ascii(const char *eight_bytes) {
    std::uint64_t word;
    std::memcpy(&word, eight_bytes, sizeof word);
    return (word & 0x8080'8080'8080'8080) == 0;
}

} // namespace

std::size_t well_formed_prefix(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        while (pos + 8 <= bytes.size() && all_ascii(bytes.data() + pos))
            pos += 8;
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
    out.resize(start + valid_bytes.size());
    out.resize(static_cast<std::size_t>(decode(valid_bytes, out.data() + start) - out.data()));
}

namespace {

bool all_ascii(const char32_t *eight_code_points) {
    char32_t any = 0;
    for (int i = 0; i < 8; ++i)
        any |= eight_code_points[i];
    return any < 0x80;
}

// One character's UTF-8 form at out; returns the end of it. A character
// below U+0800 takes one byte or two without a branch between them (Russian
// text mixed with Latin letters, digits and spaces would mispredict it), and
// writes its second byte either way: out has room for it.
char *encode_one(char32_t c, char *out) {
    if (c < 0x800) {
        const bool two_bytes = c >= 0x80;
        out[0] = static_cast<char>(two_bytes ? 0xC0 | (c >> 6) : c);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return out + 1 + two_bytes;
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
    while (c < end) {
        // Eight ASCII characters at a time while they last, as in Latin text.
        for (; end - c >= 8 && all_ascii(c); c += 8, out += 8)
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<char>(c[i]);
        if (c < end)
            out = encode_one(*c++, out);
    }
    return out;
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
        if (c < ascii_substitutes_.size())
            ascii_substitutes_[c] =
                replacement < 0x80 ? static_cast<unsigned char>(replacement) : not_one_ascii_byte;
    }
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

char *Utf8Substitution::apply(std::string_view valid_bytes, char *out) const {
    const char *byte = valid_bytes.data();
    const char *const end = byte + valid_bytes.size();
    while (byte < end) {
        if (end - byte < 8 || !all_ascii(byte)) {
            byte = apply_to_one(byte, out);
            continue;
        }
        unsigned char eight[8];
        for (int i = 0; i < 8; ++i)
            eight[i] = ascii_substitutes_[static_cast<unsigned char>(byte[i])];
        if (all_ascii(reinterpret_cast<const char *>(eight))) {
            std::memcpy(out, eight, sizeof eight);
            out += sizeof eight;
            byte += sizeof eight;
        } else { // a substitute of more than one byte among them
            for (int i = 0; i < 8; ++i)
                out = put(short_substitutes_[static_cast<unsigned char>(byte[i])], out);
            byte += sizeof eight;
        }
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

} // namespace cli

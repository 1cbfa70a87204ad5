// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every fuzz target shares: turning the fuzzer's bytes into a key field
// and a message field, and the checks that stop the run when a rule breaks.
//
// Input layout: the bytes before the first 0x00 are the key (or shift) field,
// the bytes after it the message field; without a 0x00 byte the whole input is
// the message and the key field is empty. Both are read as UTF-8, each invalid
// sequence becoming U+FFFD, and get the field's own final line break, as the
// windows hand them over.
#pragma once

#include "ciphers/catalogue.h"
#include "ciphers/char_table.h"
#include "ciphers/forms.h"
#include "ciphers/text.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

inline std::u32string from_utf8(std::string_view bytes) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())));
    std::u32string out(static_cast<std::size_t>(text.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    text.toUTF32(reinterpret_cast<UChar32 *>(out.data()), static_cast<int32_t>(out.size()), status);
    return out;
}

inline std::u32string field_text(std::string_view bytes) {
    return from_utf8(bytes) + ciphers::line_break;
}

struct Fields {
    std::u32string key;
    std::u32string message;
};

inline Fields split_input(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::size_t separator = bytes.find('\0');
    if (separator == std::string_view::npos)
        return {field_text({}), field_text(bytes)};
    return {field_text(bytes.substr(0, separator)), field_text(bytes.substr(separator + 1))};
}

// The message as the ciphers that lower-case prepare it for encryption: line
// breaks become spaces, trailing spaces go; nothing left means failure.
inline std::optional<std::u32string> prepared_for_encryption(std::u32string_view message) {
    std::u32string text = ciphers::lower_case(message);
    ciphers::line_breaks_to_spaces(text);
    if (!ciphers::trim_trailing_spaces(text))
        return std::nullopt;
    return text;
}

// The message as the grid ciphers prepare it for decryption, which keeps
// trailing spaces (they are cipher text) and drops only trailing line breaks
// and carriage returns.
inline std::u32string prepared_for_grid_decryption(std::u32string_view message) {
    std::u32string text = ciphers::lower_case(message);
    text.erase(text.find_last_not_of(U"\n\r") + 1);
    ciphers::line_breaks_to_spaces(text);
    return text;
}

inline void require(bool holds, const char *rule) {
    if (holds)
        return;
    std::fprintf(stderr, "\n*** rule broken: %s\n", rule);
    std::abort();
}

// The characters a cipher works on, each mapped to the number of its block
// (a cipher moves a character only within its own block).
inline ciphers::CharTable blocks(std::span<const std::u32string_view> members_by_block) {
    ciphers::CharTable table;
    int block = 0;
    for (std::u32string_view members : members_by_block) {
        for (char32_t c : members)
            table.set(c, block);
        ++block;
    }
    return table;
}

inline ciphers::CharTable blocks(std::initializer_list<std::u32string_view> members_by_block) {
    return blocks(std::span(members_by_block.begin(), members_by_block.size()));
}

// For ciphers that replace character by character: the same length, every
// character outside the blocks at its place, every other one still in its block.
inline bool substituted_within_blocks(std::u32string_view before, std::u32string_view after,
                                      const ciphers::CharTable &table) {
    if (before.size() != after.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int block = table.get(before[i]);
        if (block != table.get(after[i]))
            return false;
        if (block == ciphers::CharTable::absent && before[i] != after[i])
            return false;
    }
    return true;
}

// For ciphers that set characters aside: every character outside the blocks
// comes out as many times as it went in.
inline bool same_outsiders(std::u32string_view before, std::u32string_view after,
                           const ciphers::CharTable &table) {
    auto sorted_outsiders = [&table](std::u32string_view text) {
        std::u32string outsiders;
        std::copy_if(text.begin(), text.end(), std::back_inserter(outsiders),
                     [&table](char32_t c) { return !table.contains(c); });
        std::sort(outsiders.begin(), outsiders.end());
        return outsiders;
    };
    return sorted_outsiders(before) == sorted_outsiders(after);
}

// The operation on the message in pieces, cut where the message's own
// characters say (each piece 1 to 8 characters long, so that the fuzzer
// steers the cuts), or nothing when it fails.
inline std::optional<std::u32string>
in_pieces(ciphers::PieceOperation operation, std::u32string_view key, std::u32string_view message) {
    const auto pieces = operation(key);
    if (!pieces)
        return std::nullopt;
    std::u32string result;
    for (std::size_t from = 0; from < message.size();) {
        const std::size_t length = 1 + message[from] % 8;
        pieces->take(message.substr(from, length), result);
        from += length;
    }
    if (!pieces->finish(result))
        return std::nullopt;
    return result;
}

// Every operation the catalogue row takes in pieces gives, in pieces, the
// whole message's result.
inline void require_pieces_give_the_whole(const ciphers::Cipher &cipher, std::u32string_view key,
                                          std::u32string_view message) {
    if (cipher.encrypt_in_pieces)
        require(in_pieces(cipher.encrypt_in_pieces, key, message) == cipher.encrypt(message, key),
                "encryption in pieces gives the whole message's result");
    if (cipher.decrypt_in_pieces)
        require(in_pieces(cipher.decrypt_in_pieces, key, message) == cipher.decrypt(message, key),
                "decryption in pieces gives the whole message's result");
}

// Every textbook form of the cipher: each letter stays in its own alphabet
// and every other character where it is (the 32-letter forms read «ё» as «е»
// first), decryption of the encryption gives the message back so read, both
// operations fail only together (on the key), and pieces give the whole.
inline void require_textbook_forms_hold(ciphers::CipherId cipher, std::u32string_view key,
                                        std::u32string_view message) {
    for (const ciphers::Form &form : ciphers::forms_of(cipher)) {
        if (form.is_program_form())
            continue;
        const auto encrypted = form.encrypt(message, key);
        require(encrypted.has_value() == form.decrypt(message, key).has_value(),
                "a textbook form's operations fail only together, on the key");
        if (!encrypted)
            continue;
        std::u32string read(message);
        if (form.yo_read_as_ye) {
            std::replace(read.begin(), read.end(), U'ё', U'е');
            std::replace(read.begin(), read.end(), U'Ё', U'Е');
        }
        require(substituted_within_blocks(read, *encrypted, blocks(form.alphabets)),
                "a textbook form moves letters within their alphabet and leaves the rest");
        require(form.decrypt(*encrypted, key) == read,
                "a textbook form's decryption gives back the message");
        require_pieces_give_the_whole(ciphers::as_cipher(form), key, message);
    }
}

} // namespace fuzz

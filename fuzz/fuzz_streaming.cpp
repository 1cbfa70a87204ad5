// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the operations that take a message piece by piece with long runs of
// one character (spaces, line breaks, emoji, capital sigmas, case-ignorable
// marks...), where the engines hold back or hand out text in shares. The
// message field's text is a template: the byte 0x01, a character and one
// more code point stand for that character repeated 64 to 16 384 times.
// Every streamed operation of every cipher must give, on the message in
// pieces (of a size the template's first character chooses) and with the
// empty takes that hand out what a piece held back, the whole message's
// result; no empty take may hand out more than a share of spaces and a piece.
#include "ciphers/catalogue.h"
#include "ciphers/preparation.h"
#include "fuzz_support.h"

namespace {

constexpr char32_t run_mark = U'\x01';
constexpr std::size_t longest_message = std::size_t{1} << 17;

std::u32string expanded(std::u32string_view text) {
    std::u32string message;
    for (std::size_t i = 0; i < text.size() && message.size() < longest_message; ++i) {
        if (text[i] != run_mark || i + 2 >= text.size()) {
            message.push_back(text[i]);
            continue;
        }
        const std::size_t length = 64 * (1 + text[i + 2] % 256);
        message.append(length, text[i + 1]);
        i += 2;
    }
    return message;
}

std::optional<std::u32string> in_drained_pieces(ciphers::PieceOperation operation,
                                                std::u32string_view key,
                                                std::u32string_view message,
                                                std::size_t piece_length) {
    const auto pieces = operation(key);
    if (!pieces)
        return std::nullopt;
    std::u32string result, share;
    for (std::size_t from = 0; from < message.size(); from += piece_length) {
        pieces->take(message.substr(from, piece_length), result);
        do {
            share.clear();
            pieces->take({}, share);
            // A share of spaces and what one take settled: a piece, or a long
            // word's settled part (under 8 192 characters), lengthened up to
            // threefold by lower-casing; Playfair may double it all (a pair
            // of two equal characters splits in four).
            fuzz::require(share.size() <= 2 * (ciphers::EncryptionPreparation::spaces_at_once +
                                               3 * (piece_length + 8192)) +
                                              8,
                          "an empty take hands out at most a share");
            result += share;
        } while (!share.empty());
    }
    if (!pieces->finish(result))
        return std::nullopt;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto [key, template_text] = fuzz::split_input(data, size);
    const std::u32string message = expanded(template_text);
    constexpr std::size_t piece_lengths[] = {1, 3, 100, 4095, 8192, 70000};
    const std::size_t piece_length = piece_lengths[template_text[0] % std::size(piece_lengths)];
    for (const ciphers::Cipher &cipher : ciphers::all_ciphers())
        for (const bool decrypt : {false, true}) {
            const ciphers::PieceOperation operation =
                decrypt ? cipher.decrypt_in_pieces : cipher.encrypt_in_pieces;
            if (!operation)
                continue;
            const ciphers::Operation whole = decrypt ? cipher.decrypt : cipher.encrypt;
            fuzz::require(in_drained_pieces(operation, key, message, piece_length) ==
                              whole(message, key),
                          "a long run in pieces gives the whole message's result");
        }
    return 0;
}

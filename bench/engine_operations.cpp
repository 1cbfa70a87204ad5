// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/engine_operations.h"

#include "ciphers/text.h"

#include <stdexcept>
#include <utility>

namespace bench {
namespace {

// The goals: the ciphers that substitute character by character within 3
// times the baseline pass, those that lower-case and prepare the message
// within 8 times.
constexpr double substitution_goal = 3;
constexpr double preparing_goal = 8;

std::u32string_view key_for(ciphers::KeyKind key) {
    switch (key) {
    case ciphers::KeyKind::shift:
        return U"7\n";
    case ciphers::KeyKind::code_word:
        return U"шифровка\n";
    case ciphers::KeyKind::none:
        break;
    }
    return U"";
}

std::optional<std::u32string> run_operation(const ciphers::Cipher &cipher, bool decrypt,
                                            std::u32string_view message) {
    const ciphers::Operation operation = decrypt ? cipher.decrypt : cipher.encrypt;
    return operation(message, key_for(cipher.key));
}

} // namespace

std::optional<std::u32string> EngineOperation::run(std::u32string_view message) const {
    return run_operation(*cipher, decrypt, message);
}

const std::vector<EngineOperation> &engine_operations() {
    static const std::vector<EngineOperation> operations = [] {
        std::vector<EngineOperation> all;
        for (const ciphers::Cipher &cipher : ciphers::all_ciphers())
            for (bool decrypt : {false, true})
                all.push_back({std::string(cipher.name) + (decrypt ? "_decrypt" : "_encrypt"),
                               &cipher, decrypt,
                               cipher.character_by_character ? substitution_goal : preparing_goal});
        return all;
    }();
    return operations;
}

std::u32string operation_input(const EngineOperation &operation, std::u32string_view plain) {
    if (!operation.decrypt)
        return std::u32string(plain);
    std::optional<std::u32string> cipher_text = run_operation(*operation.cipher, false, plain);
    if (!cipher_text)
        throw std::runtime_error("the encryption failed on the benchmark text");
    // Read back from a field, the cipher text ends with the field's line break.
    if (cipher_text->empty() || cipher_text->back() != ciphers::line_break)
        cipher_text->push_back(ciphers::line_break);
    return std::move(*cipher_text);
}

} // namespace bench

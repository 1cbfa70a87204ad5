// The five ciphers as the command line offers them: name, key, engine calls,
// and what makes each operation fail, in one table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// Every engine operation in one shape: message field text and key field text.
using EngineOperation = std::optional<std::u32string> (*)(std::u32string_view message,
                                                          std::u32string_view key);

struct Operation {
    EngineOperation run;
    // What makes the operation fail, for the error message.
    std::string_view failure;
};

struct Cipher {
    std::string_view name;
    bool takes_key;
    // Each character is handled on its own, so the message may go to the
    // engine in pieces and the pieces' results joined give the whole result.
    bool character_by_character;
    std::string_view key_help;
    Operation encrypt;
    Operation decrypt;
};

std::span<const Cipher> all_ciphers();

// The cipher of that name, or nullptr.
const Cipher *find_cipher(std::string_view name);

} // namespace cli

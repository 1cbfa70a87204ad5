// The ten engine operations as the benchmarks run them: fixed keys (shift 7,
// an 8-letter code word) and, for each decryption, real cipher text to work on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bench {

using Operation = std::optional<std::u32string> (*)(std::u32string_view message);

struct EngineOperation {
    std::string_view name;
    Operation run;
    // The encryption whose result a decryption takes as its message; none
    // for an encryption, which takes the plain text.
    Operation cipher_text_from;
    // How many times the baseline pass the operation may take.
    double goal;
};

std::span<const EngineOperation> engine_operations();

// The message field text the operation is measured on, made from `plain`.
std::u32string operation_input(const EngineOperation &operation, std::u32string_view plain);

} // namespace bench

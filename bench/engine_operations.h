// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ten engine operations as the benchmarks run them: each cipher of the
// catalogue encrypting and decrypting, with fixed keys (shift 7, an 8-letter
// code word) and, for each decryption, real cipher text to work on.
#pragma once

#include "ciphers/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct EngineOperation {
    std::string name; // "caesar_encrypt"
    const ciphers::Cipher *cipher;
    bool decrypt;
    // How many times the baseline pass the operation may take.
    double goal;

    std::optional<std::u32string> run(std::u32string_view message) const;
};

const std::vector<EngineOperation> &engine_operations();

// The message field text the operation is measured on, made from `plain`:
// the plain text itself, or for a decryption its encryption.
std::u32string operation_input(const EngineOperation &operation, std::u32string_view plain);

} // namespace bench

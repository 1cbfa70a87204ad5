// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the command line: which cipher, which operation, where the key and
// the message come from, the options of crack, identify and solve; or a usage
// error.
#pragma once

#include "cli/crack_arguments.h"

#include "ciphers/catalogue.h"
#include "ciphers/forms.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// identify and solve are commands of their own: they name no cipher first.
enum class Operation { encrypt, decrypt, crack, identify, solve };

struct Invocation {
    enum class Action { run, help, version };
    Action action = Action::run;
    const ciphers::Cipher *cipher = nullptr; // solve: --cipher NAME, or nullptr
    // --form NAME of encrypt, decrypt and crack; nullptr: the program's own form.
    const ciphers::Form *form = nullptr;
    Operation operation = Operation::encrypt;
    std::optional<std::string> key;      // --key TEXT
    std::optional<std::string> key_file; // --key-file FILE
    std::string message_file = "-";      // "-" is standard input
    CrackRequest crack;                  // the options of crack and solve (identify: --top)
};

struct ParsedArguments {
    Invocation invocation;
    std::string usage_error; // empty when the arguments are usable
};

// The arguments after the program name.
ParsedArguments parse_arguments(std::span<const std::string_view> arguments);

} // namespace cli

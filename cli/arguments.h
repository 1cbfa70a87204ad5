// Reading the command line: which cipher, which operation, where the key and
// the message come from, the options of crack; or a usage error.
#pragma once

#include "cli/crack_arguments.h"

#include "ciphers/catalogue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

enum class Operation { encrypt, decrypt, crack };

struct Invocation {
    enum class Action { run, help, version };
    Action action = Action::run;
    const ciphers::Cipher *cipher = nullptr;
    Operation operation = Operation::encrypt;
    std::optional<std::string> key;      // --key TEXT
    std::optional<std::string> key_file; // --key-file FILE
    std::string message_file = "-";      // "-" is standard input
    CrackRequest crack;                  // the options of crack
};

struct ParsedArguments {
    Invocation invocation;
    std::string usage_error; // empty when the arguments are usable
};

// The arguments after the program name.
ParsedArguments parse_arguments(std::span<const std::string_view> arguments);

} // namespace cli

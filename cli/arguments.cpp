// Options may stand anywhere among the three positional arguments; "--" ends
// the options, so that a file named like an option can still be given.
#include "cli/arguments.h"

#include <vector>

namespace cli {
namespace {

struct KeyOption {
    std::string_view name;
    std::optional<std::string> Invocation::*target;
};

constexpr KeyOption key_options[] = {
    {"--key", &Invocation::key},
    {"--key-file", &Invocation::key_file},
};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Checks what the positional arguments name once all of them are known.
std::string check_request(const std::vector<std::string_view> &positional, Invocation &invocation) {
    if (positional.empty())
        return "missing cipher";
    invocation.cipher = ciphers::find_cipher(positional[0]);
    if (invocation.cipher == nullptr)
        return "unknown cipher " + quoted(positional[0]);
    if (positional.size() < 2)
        return "missing operation (encrypt or decrypt)";
    if (positional[1] != "encrypt" && positional[1] != "decrypt")
        return "unknown operation " + quoted(positional[1]) + " (encrypt or decrypt)";
    invocation.decrypt = positional[1] == "decrypt";
    if (positional.size() > 3)
        return "unexpected argument " + quoted(positional[3]);
    if (positional.size() == 3)
        invocation.message_file = positional[2];

    const bool has_key = invocation.key || invocation.key_file;
    const bool takes_key = invocation.cipher->key != ciphers::KeyKind::none;
    const std::string cipher_name(invocation.cipher->name);
    if (!takes_key && has_key)
        return cipher_name + " takes no key";
    if (takes_key && !has_key)
        return cipher_name + " needs a key (--key TEXT or --key-file FILE)";
    return {};
}

} // namespace

ParsedArguments parse_arguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    Invocation &invocation = parsed.invocation;
    std::vector<std::string_view> positional;
    bool options_ended = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options_ended || argument == "-" || !argument.starts_with("-")) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            invocation.action =
                argument == "--help" ? Invocation::Action::help : Invocation::Action::version;
            return parsed;
        }

        const std::string_view name = argument.substr(0, argument.find('='));
        const KeyOption *option = nullptr;
        for (const KeyOption &candidate : key_options)
            if (candidate.name == name)
                option = &candidate;
        if (option == nullptr) {
            parsed.usage_error = "unknown option " + quoted(argument);
            return parsed;
        }

        std::string_view value;
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            parsed.usage_error = "option " + quoted(name) + " needs a value";
            return parsed;
        }
        if (invocation.key || invocation.key_file) {
            parsed.usage_error = "give the key only once";
            return parsed;
        }
        invocation.*(option->target) = std::string(value);
    }

    parsed.usage_error = check_request(positional, invocation);
    return parsed;
}

} // namespace cli

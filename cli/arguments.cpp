// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CLI11 splits the command line into options and positional arguments: options
// may stand anywhere among the three positional arguments, "--" ends the
// options (a file named like an option can still be given) and "-" is
// standard input. The checks that follow give the program's own messages.
#include "cli/arguments.h"
#include "cli/io.h"
#include "cli/translation.h"

#include <CLI/CLI.hpp>

#include <vector>

namespace cli {
namespace {

struct OptionTexts {
    std::vector<std::string> positional, key, key_file, cipher, form;
    bool help = false, version = false;
    CrackOptionTexts crack;
};

// identify and solve: the message file, --cipher for solve, and the options
// each takes.
std::string check_command(const OptionTexts &texts, Invocation &invocation) {
    const std::vector<std::string> &positional = texts.positional;
    const std::string &command = positional[0];
    invocation.operation = command == "identify" ? Operation::identify : Operation::solve;
    if (positional.size() > 2)
        return sentence(_("unexpected argument {1}"), {in_quotes(positional[2])});
    if (positional.size() == 2)
        invocation.message_file = positional[1];
    if (invocation.key || invocation.key_file)
        return invocation.operation == Operation::solve ? _("solve takes no key: it finds one")
                                                        : _("identify takes no key");
    if (!texts.form.empty())
        return _("option '--form' is only for encrypt, decrypt and crack");
    if (invocation.operation == Operation::identify) {
        if (!texts.cipher.empty())
            return _("option '--cipher' is only for solve");
        if (texts.crack.any_but_top())
            return _("identify takes no option but '--top'");
        return read_crack_options(texts.crack, invocation.crack);
    }
    if (texts.cipher.size() > 1)
        return sentence(_("give option {1} only once"), {in_quotes("--cipher")});
    if (!texts.cipher.empty()) {
        invocation.cipher = ciphers::find_cipher(texts.cipher.front());
        if (invocation.cipher == nullptr)
            return sentence(_("unknown cipher {1} for '--cipher'"),
                            {in_quotes(texts.cipher.front())});
    }
    return read_crack_options(texts.crack, invocation.crack);
}

// --form NAME: one of the cipher's forms.
std::string read_form(const std::vector<std::string> &names, Invocation &invocation) {
    if (names.size() > 1)
        return sentence(_("give option {1} only once"), {in_quotes("--form")});
    invocation.form = ciphers::find_form(invocation.cipher->id, names.front());
    if (invocation.form != nullptr)
        return {};
    std::string known;
    for (const ciphers::Form &form : ciphers::forms_of(invocation.cipher->id))
        known += (known.empty() ? "" : ", ") + std::string(form.name);
    return sentence(_("unknown form {1} of {2} (its forms: {3})"),
                    {in_quotes(names.front()), std::string(invocation.cipher->name), known});
}

// Checks what the positional arguments name once all of them are known.
std::string check_request(const OptionTexts &texts, Invocation &invocation) {
    const std::vector<std::string> &positional = texts.positional;
    if (positional.empty())
        return _("missing cipher");
    if (positional[0] == "identify" || positional[0] == "solve")
        return check_command(texts, invocation);
    if (!texts.cipher.empty())
        return _("option '--cipher' is only for solve");
    invocation.cipher = ciphers::find_cipher(positional[0]);
    if (invocation.cipher != nullptr && !texts.form.empty())
        if (std::string error = read_form(texts.form, invocation); !error.empty())
            return error;
    if (invocation.cipher == nullptr)
        return sentence(_("unknown cipher {1}"), {in_quotes(positional[0])});
    if (positional.size() < 2)
        return _("missing operation (encrypt, decrypt or crack)");
    if (positional[1] == "encrypt")
        invocation.operation = Operation::encrypt;
    else if (positional[1] == "decrypt")
        invocation.operation = Operation::decrypt;
    else if (positional[1] == "crack")
        invocation.operation = Operation::crack;
    else
        return sentence(_("unknown operation {1} (encrypt, decrypt or crack)"),
                        {in_quotes(positional[1])});
    if (positional.size() > 3)
        return sentence(_("unexpected argument {1}"), {in_quotes(positional[3])});
    if (positional.size() == 3)
        invocation.message_file = positional[2];

    const bool has_key = invocation.key || invocation.key_file;
    const bool takes_key = invocation.cipher->key != ciphers::KeyKind::none;
    const std::string cipher_name(invocation.cipher->name);
    if (invocation.operation == Operation::crack) {
        if (!takes_key)
            return sentence(_("{1} has no key, so there is nothing to crack: use '{1} decrypt'"),
                            {cipher_name});
        if (has_key)
            return _("crack takes no key: it finds one");
        return read_crack_options(texts.crack, invocation.crack);
    }
    if (texts.crack.any())
        return sentence(_("options {1} are only for crack and solve"), {crack_option_names()});
    if (!takes_key && has_key)
        return sentence(_("{1} takes no key"), {cipher_name});
    if (takes_key && !has_key)
        return sentence(_("{1} needs a key (--key TEXT or --key-file FILE)"), {cipher_name});
    return {};
}

// CLI11 takes "--key=" for an option without its value; the program has
// always read it as an empty value.
std::vector<std::string> with_empty_values_apart(std::span<const std::string_view> arguments) {
    std::vector<std::string> result;
    bool options_ended = false;
    for (std::string_view argument : arguments) {
        options_ended = options_ended || argument == "--";
        if (!options_ended && argument.starts_with("--") && argument.size() > 3 &&
            argument.back() == '=' && argument.find('=') == argument.size() - 1) {
            result.emplace_back(argument.substr(0, argument.size() - 1));
            result.emplace_back();
        } else {
            result.emplace_back(argument);
        }
    }
    return result;
}

} // namespace

ParsedArguments parse_arguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    Invocation &invocation = parsed.invocation;
    OptionTexts texts;

    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    const auto add_text = [&app](const char *name, std::vector<std::string> &target) {
        app.add_option(name, target)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false);
    };
    add_text("--key", texts.key);
    add_text("--key-file", texts.key_file);
    add_text("--cipher", texts.cipher);
    add_text("--form", texts.form);
    add_crack_options(app, texts.crack);
    app.add_flag("--help", texts.help);
    app.add_flag("--version", texts.version);
    app.add_option("arguments", texts.positional);

    // CLI11 reads the arguments from the last one back.
    std::vector<std::string> reversed = with_empty_values_apart(arguments);
    std::reverse(reversed.begin(), reversed.end());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch &mismatch) {
        // "--key: 1 required TEXT missing": the option given last, without its value.
        const std::string what = mismatch.what();
        parsed.usage_error =
            sentence(_("option {1} needs a value"), {in_quotes(what.substr(0, what.find(':')))});
        return parsed;
    } catch (const CLI::ConversionError &error) {
        // "Could not convert: --help = abc": only the flags convert their values.
        const std::string what = error.what();
        const std::size_t name = what.find("--"), end = what.find(" = ");
        parsed.usage_error = name != std::string::npos && end != std::string::npos && name < end
                                 ? sentence(_("option {1} takes no value"),
                                            {in_quotes(what.substr(name, end - name))})
                                 : _("an option was given a value it does not take");
        return parsed;
    } catch (const CLI::ParseError &) {
        // CLI11's own words are English: the program says it in the user's language.
        parsed.usage_error = _("the command line cannot be read as options and arguments");
        return parsed;
    }

    if (texts.help || texts.version) {
        invocation.action = texts.help ? Invocation::Action::help : Invocation::Action::version;
        return parsed;
    }
    for (const std::string &extra : app.remaining())
        if (extra != "--") {
            parsed.usage_error = sentence(_("unknown option {1}"), {in_quotes(extra)});
            return parsed;
        }
    if (texts.key.size() + texts.key_file.size() > 1) {
        parsed.usage_error = _("give the key only once");
        return parsed;
    }
    if (!texts.key.empty())
        invocation.key = texts.key.front();
    if (!texts.key_file.empty())
        invocation.key_file = texts.key_file.front();

    parsed.usage_error = check_request(texts, invocation);
    return parsed;
}

} // namespace cli

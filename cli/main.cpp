// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tainograf-cli: the ciphers of Tainograf in a terminal. Reads the message
// (a file or standard input) and the key as UTF-8, hands them to the engine as
// the desktop program's fields would, and writes the result to standard output.
#include "cli/arguments.h"
#include "cli/catalogue_texts.h"
#include "cli/crack_arguments.h"
#include "cli/crack_command.h"
#include "cli/identify_command.h"
#include "cli/io.h"
#include "cli/run_cipher.h"
#include "cli/solve_command.h"
#include "cli/translation.h"

#include "ciphers/catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using cli::Fatal;
using cli::program;

// The first line of the usage; the lines after it stand under its program name.
std::string usage_line() {
    // TRANSLATORS: the value names as in the other usage lines; the lines that
    // follow are indented by 7 spaces to stand under "tainograf-cli".
    return _(
        "Usage: tainograf-cli CIPHER encrypt|decrypt [--key TEXT | --key-file FILE] [--form NAME]\n"
        "                     [FILE]\n");
}

void run(const cli::Invocation &invocation) {
    switch (invocation.operation) {
    case cli::Operation::crack:
        cli::run_crack(invocation);
        break;
    case cli::Operation::identify:
        cli::run_identify(invocation);
        break;
    case cli::Operation::solve:
        cli::run_solve(invocation);
        break;
    case cli::Operation::encrypt:
    case cli::Operation::decrypt:
        cli::run_cipher(invocation);
        break;
    }
}

std::string help_text() {
    std::string text = usage_line();
    text += cli::crack_usage();
    text += cli::identify_and_solve_usage();
    text += "       tainograf-cli --help | --version\n\n";
    text += _("Encrypts or decrypts FILE, or standard input when FILE is absent or '-', read as\n"
              "UTF-8 text, and writes the result to standard output. crack finds the key of a\n"
              "cipher text by its fit to Russian and English and prints it on one line, for\n"
              "decrypt --key (for caesar, the smallest shift that agrees with every alphabet\n"
              "whose characters clearly show their shift).\n\n"
              "identify tells which cipher a text looks like: every cipher, plain (not\n"
              "encrypted) and unknown (none of these), most likely first, one line each,\n"
              "NAME<TAB>PERCENT<TAB>REASON; --top N prints the first N. Example:\n"
              "  $ tainograf-cli identify --top 2 letter.cipher\n"
              "  vigenere  99.9  a key of 4 letters reads as Russian (99 %)\n"
              "  polybius  0.1   both halves repeat alike\n\n"
              "solve identifies the cipher (or takes --cipher NAME), breaks it as crack does,\n"
              "trying the next likely cipher when one gives no credible key, and writes the\n"
              "decryption as 'NAME decrypt --key KEY' would; standard error gets one line with\n"
              "the cipher, the key and how well the decryption reads. A text that is not\n"
              "encrypted is written back unchanged, with a note. --top N tries at most the N\n"
              "most likely ciphers; --time-limit bounds the whole solve (default 60 seconds);\n"
              "--lang, --words and --seed are crack's. Example:\n"
              "  $ tainograf-cli solve letter.cipher > letter.txt\n"
              "  tainograf-cli: solved: vigenere decrypt --key 'маяк' (reads as Russian: 99 %)\n\n"
              "Ciphers and their keys:\n");
    for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
        std::string name(cipher.name);
        name.resize(10, ' ');
        text += "  " + name + cli::key_help(cipher) + "\n";
    }
    text += _("\nForms (--form NAME; program, the windows' own, is the default):\n");
    for (const ciphers::Form &form : ciphers::all_forms()) {
        if (form.is_program_form())
            continue;
        std::string name =
            std::string(ciphers::cipher(form.cipher).name) + " " + std::string(form.name);
        name.resize(20, ' ');
        text += "  " + name + cli::form_summary(form) + "\n";
    }
    // TRANSLATORS: keep the options' columns.
    text += _("\nOptions:\n"
              "  --key TEXT       the key\n"
              "  --key-file FILE  read the key from FILE\n"
              "  --form NAME      encrypt, decrypt, crack: the cipher's form (see Forms)\n"
              "  --cipher NAME    solve: break only this cipher\n"
              "  --help           show this help\n"
              "  --version        show the version\n\n");
    text += cli::crack_options_help();
    text += _("\nExit status: 0 on success; 1 when the cipher cannot process the message,\n"
              "crack or solve finds no credible key or the text does not look encrypted\n"
              "(standard error says why, and how much text would help), or identify is given\n"
              "too short a text to tell; 2 on a usage error, input that is not UTF-8, a file\n"
              "that cannot be read, a result that cannot be written, more input than crack,\n"
              "identify and solve read, or too little memory.\n\n"
              "caesar, atbash, vigenere, and playfair encrypt write their result as they read:\n"
              "when standard input (or a pipe given as FILE) holds invalid UTF-8, the result\n"
              "of the text before it (for vigenere encrypt and playfair encrypt, up to its\n"
              "last word) has already been written when the run ends with status 2. A regular\n"
              "file is checked whole first, so that nothing is written when it is not UTF-8.\n");
    // TRANSLATORS: {1}: a list of commands, "playfair decrypt, polybius encrypt".
    text += cli::sentence(
        _("{1} hold the whole message: they read at most {2} of it, and\n"
          "refuse a longer input with status 2.\n"),
        {cli::cipher_commands_held_whole(), cli::size_text(cli::whole_message_limit)});
    return text;
}

} // namespace

int main(int argc, char **argv) {
    cli::start_translation();
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const cli::ParsedArguments parsed = cli::parse_arguments(arguments);
    if (!parsed.usage_error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s%s%s", program.data(), parsed.usage_error.c_str(),
                     usage_line().c_str(), cli::crack_usage().c_str(),
                     cli::identify_and_solve_usage().c_str());
        std::fprintf(stderr, _("Try '%s --help' for more information.\n"), program.data());
        return cli::usage_or_input_error;
    }
    try {
        switch (parsed.invocation.action) {
        case cli::Invocation::Action::help:
            cli::write_bytes(help_text());
            break;
        case cli::Invocation::Action::version:
            cli::write_bytes(std::string(program) + " " + TAINOGRAF_VERSION + "\n");
            break;
        case cli::Invocation::Action::run:
            run(parsed.invocation);
            break;
        }
        if (std::fflush(stdout) != 0)
            throw cli::write_failure(errno);
    } catch (const Fatal &fatal) {
        std::fprintf(stderr, "%s: %s\n", program.data(), fatal.message.c_str());
        return fatal.status;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, _("%s: out of memory\n"), program.data());
        return cli::usage_or_input_error;
    } catch (const std::system_error &error) { // a thread that could not be started
        std::fprintf(stderr, _("%s: out of system resources: %s\n"), program.data(),
                     std::strerror(error.code().value()));
        return cli::usage_or_input_error;
    }
    return cli::success;
}

// tainograf-cli: the ciphers of Tainograf in a terminal. Reads the message
// (a file or standard input) and the key as UTF-8, hands them to the engine as
// the desktop program's fields would, and writes the result to standard output.
#include "cli/arguments.h"
#include "cli/crack_command.h"
#include "cli/io.h"
#include "cli/utf8.h"

#include "ciphers/catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cli::Fatal;
using cli::program;

constexpr std::string_view usage_line =
    "Usage: tainograf-cli CIPHER encrypt|decrypt [--key TEXT | --key-file FILE] [FILE]\n";
constexpr std::string_view crack_usage_line =
    "       tainograf-cli CIPHER crack [--top N] [--lang ru|en] [--words FILE]\n"
    "                     [--time-limit SECONDS] [--seed N] [FILE]\n";

// Pieces small enough to keep memory low, large enough to cost nothing in calls.
constexpr std::size_t engine_piece_bytes = std::size_t{1} << 20;

Fatal action_failure(const ciphers::Cipher &cipher, bool decrypt) {
    const std::string_view failure = decrypt ? cipher.decrypt_failure : cipher.encrypt_failure;
    return {cli::action_failed, std::string(cipher.name) + (decrypt ? " decrypt" : " encrypt") +
                                    " failed: " + std::string(failure)};
}

// For ciphers that handle each character on its own: the message goes to the
// engine piece by piece, so only the bytes and the encoded result stay whole.
// The result is held back until every piece has succeeded.
std::string run_in_pieces(const ciphers::Cipher &cipher, bool decrypt, std::string_view message,
                          std::u32string_view key) {
    const ciphers::Operation operation = decrypt ? cipher.decrypt : cipher.encrypt;
    // The engine reads the key on every call; pieces at least as long keep
    // that linear in the whole input.
    const std::size_t piece_bytes = std::max(engine_piece_bytes, key.size());
    std::string output;
    output.reserve(message.size() + 1);
    std::u32string piece;
    std::size_t pos = 0;
    do {
        const std::size_t length = cli::sequence_boundary(message.substr(pos), piece_bytes);
        piece.clear();
        cli::append_decoded(message.substr(pos, length), piece);
        pos += length;
        if (pos == message.size() && !cli::ends_with_line_break(message))
            piece.push_back(U'\n');
        const auto result = operation(piece, key);
        if (!result)
            throw action_failure(cipher, decrypt);
        cli::append_encoded(*result, output);
    } while (pos < message.size());
    return output;
}

void run(const cli::Invocation &invocation) {
    using namespace cli;
    if (invocation.operation == Operation::crack) {
        run_crack(invocation);
        return;
    }
    const ciphers::Cipher &cipher = *invocation.cipher;
    const bool decrypt = invocation.operation == Operation::decrypt;

    std::u32string key;
    if (invocation.key)
        key = field_text(*invocation.key, "--key");
    else if (invocation.key_file)
        key = field_text(read_all(*invocation.key_file), source_name(*invocation.key_file));

    std::string message = read_all(invocation.message_file);
    const std::string source = source_name(invocation.message_file);
    bool result_ends_with_line_break;
    if (cipher.character_by_character) {
        checked_code_points(message, source);
        const std::string output = run_in_pieces(cipher, decrypt, message, key);
        message = std::string();
        write_bytes(output);
        result_ends_with_line_break = ends_with_line_break(output);
    } else {
        std::u32string text = field_text(std::move(message), source);
        const ciphers::Operation operation = decrypt ? cipher.decrypt : cipher.encrypt;
        const auto result = operation(text, key);
        text = std::u32string();
        if (!result)
            throw action_failure(cipher, decrypt);
        write_text(*result);
        result_ends_with_line_break = !result->empty() && result->back() == U'\n';
    }
    if (!result_ends_with_line_break)
        write_bytes("\n");
}

std::string help_text() {
    std::string text(usage_line);
    text += crack_usage_line;
    text += "       tainograf-cli --help | --version\n\n"
            "Encrypts or decrypts FILE, or standard input when FILE is absent or '-', read as\n"
            "UTF-8 text, and writes the result to standard output. crack finds the key of a\n"
            "cipher text by its fit to Russian and English and prints it on one line, for\n"
            "decrypt --key (for caesar, the smallest shift that gives the best letters).\n\n"
            "Ciphers and their keys:\n";
    for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
        std::string name(cipher.name);
        name.resize(10, ' ');
        text += "  " + name + std::string(cipher.key_help) + "\n";
    }
    text += "\nOptions:\n"
            "  --key TEXT       the key\n"
            "  --key-file FILE  read the key from FILE\n"
            "  --help           show this help\n"
            "  --version        show the version\n\n";
    text += cli::crack_options_help();
    text += "\nExit status: 0 on success; 1 when the cipher cannot process the message, or\n"
            "crack finds no credible key (standard error says why, and how much text is\n"
            "needed when it is too short); 2 on a usage error, input that is not UTF-8, a\n"
            "file that cannot be read, or a result that cannot be written.\n";
    return text;
}

} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const cli::ParsedArguments parsed = cli::parse_arguments(arguments);
    if (!parsed.usage_error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s%sTry '%s --help' for more information.\n", program.data(),
                     parsed.usage_error.c_str(), usage_line.data(), crack_usage_line.data(),
                     program.data());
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
            throw Fatal{cli::usage_or_input_error,
                        std::string("cannot write the result: ") + std::strerror(errno)};
    } catch (const Fatal &fatal) {
        std::fprintf(stderr, "%s: %s\n", program.data(), fatal.message.c_str());
        return fatal.status;
    }
    return cli::success;
}

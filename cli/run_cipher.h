// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Running a cipher from the command line: the key and the message read as
// UTF-8, the engine, the result written to standard output; and how a run
// ends when it cannot go on.
#pragma once

#include "cli/arguments.h"
#include "cli/io.h"

#include <cstddef>
#include <string>

namespace cli {

// The message is read this many bytes at a time: small enough that a piece,
// its code points and its result stay in the cache, large enough that the
// calls cost nothing.
inline constexpr std::size_t piece_bytes = std::size_t{1} << 16;

// The operations that need the whole message at once (cipher_commands_held_whole)
// read at most this many bytes of it, so that their memory stays bounded.
inline constexpr std::size_t whole_message_limit = std::size_t{16} << 20;

// Those operations, "playfair decrypt, polybius encrypt, ...", for the help.
std::string cipher_commands_held_whole();

// Runs the invocation's cipher (encrypt or decrypt) and writes its result, followed by a line break
// when it lacks one. Ciphers that handle each character on its own write as
// they go: from standard input (or a pipe), an invalid UTF-8 sequence then
// ends the run after the result of everything before it; a file is checked
// whole first, so that nothing is written when it is not UTF-8.
void run_cipher(const Invocation &invocation);

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `tainograf-cli solve`: from a cipher text of unknown cipher to its message.
#pragma once

#include "cli/arguments.h"

namespace cli {

// The whole solve's time limit unless --time-limit gives one.
inline constexpr double solve_time_limit_seconds = 60;

// Writes the decryption to standard output as 'NAME decrypt --key KEY' would
// (for a Vigenère text with capitals, which decrypt passes unchanged, of the
// text lower-cased), and one line to standard error: the cipher, the key quoted for the shell
// and how well the decryption reads. A text that is not encrypted is written
// back unchanged, with a note. Throws Fatal with action_failed, after a note
// for each cipher tried, when nothing credible is found.
void run_solve(const Invocation &invocation);

} // namespace cli

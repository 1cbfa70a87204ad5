// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a source piece by piece without ever waiting on it blindly: a file,
// a pipe, a FIFO, a device or standard input. Opening a FIFO does not wait for
// a writer, and between pieces the caller is asked whether to go on, so a
// source that gives nothing (a FIFO nobody writes to) is waited for only as
// long as the caller wants.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace analysis {

enum class SourceEnd {
    finished, // the source ended
    stopped,  // `keep_going` or `take` said no
    failed,   // it could not be opened or read: see `error`
};

struct SourceRead {
    SourceEnd end = SourceEnd::finished;
    int error = 0; // an errno value, when failed
};

// Reads `path` ("-": standard input, left open) and hands each piece to
// `take`, which says whether to go on. `keep_going` is asked after each piece
// and every few hundredths of a second while the source gives nothing.
SourceRead read_source(const std::string &path, const std::function<bool()> &keep_going,
                       const std::function<bool(std::string_view)> &take);

} // namespace analysis

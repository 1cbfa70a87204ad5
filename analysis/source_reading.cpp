// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/source_reading.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace analysis {
namespace {

constexpr std::size_t piece_bytes = 64 * 1024;
constexpr int poll_milliseconds = 20;

// Whether the source has ended right now, without waiting: a file read whole
// within a time limit that has just run out was read in time.
bool at_end(int descriptor) {
    pollfd waiting{descriptor, POLLIN, 0};
    char byte;
    return ::poll(&waiting, 1, 0) == 1 && ::read(descriptor, &byte, 1) == 0;
}

// The descriptor's pieces until it ends, fails, or the caller says no.
SourceRead read_descriptor(int descriptor, const std::function<bool()> &keep_going,
                           const std::function<bool(std::string_view)> &take) {
    std::array<char, piece_bytes> piece;
    for (;;) {
        pollfd waiting{descriptor, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, poll_milliseconds);
        if (ready < 0 && errno != EINTR)
            return {SourceEnd::failed, errno};
        if (ready <= 0) {
            if (!keep_going())
                return {SourceEnd::stopped, 0};
            continue;
        }
        const ssize_t got = ::read(descriptor, piece.data(), piece.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return {SourceEnd::failed, errno};
        if (got == 0)
            return {SourceEnd::finished, 0};
        if (!take({piece.data(), static_cast<std::size_t>(got)}))
            return {SourceEnd::stopped, 0};
        if (!keep_going())
            return at_end(descriptor) ? SourceRead{SourceEnd::finished, 0}
                                      : SourceRead{SourceEnd::stopped, 0};
    }
}

} // namespace

SourceRead read_source(const std::string &path, const std::function<bool()> &keep_going,
                       const std::function<bool(std::string_view)> &take) {
    if (path == "-")
        return read_descriptor(STDIN_FILENO, keep_going, take);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer, asking no one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {SourceEnd::failed, errno};
    const SourceRead read = read_descriptor(descriptor, keep_going, take);
    ::close(descriptor);
    return read;
}

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/progress_bar.h"
#include "cli/translation.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>

namespace cli {
namespace {

constexpr auto quiet_time = std::chrono::seconds(1);
constexpr auto redraw_time = std::chrono::milliseconds(100);
constexpr int bar_width = 30;
// The estimate of the time left is shown once this share is done: before
// it, the rate of progress says too little.
constexpr double share_before_estimate = 0.1;

// What wipes a drawn bar: a carriage return, spaces over the widest bar, and
// another carriage return.
constexpr char wipe[] =
    "\r                                                                      \r";
static_assert(sizeof wipe - 3 >= bar_width + 40);

// Whether a bar stands on the terminal's line: read by the signal handler.
volatile std::sig_atomic_t bar_shown = 0;

// SIGINT, SIGTERM: wipe the bar, then end as the signal would have. Only
// async-signal-safe calls: write, signal, raise.
extern "C" void wipe_and_end(int signal_number) {
    if (bar_shown) {
        const ssize_t written = write(STDERR_FILENO, wipe, sizeof wipe - 1);
        (void)written;
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

} // namespace

ProgressBar::ProgressBar()
    : terminal_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {
    if (terminal_) {
        previous_interrupt_ = std::signal(SIGINT, wipe_and_end);
        previous_terminate_ = std::signal(SIGTERM, wipe_and_end);
    }
}

ProgressBar::~ProgressBar() {
    if (drawn_) {
        std::fputs(wipe, stderr);
        std::fflush(stderr);
    }
    bar_shown = 0;
    if (terminal_) {
        std::signal(SIGINT, previous_interrupt_);
        std::signal(SIGTERM, previous_terminate_);
    }
}

void ProgressBar::update(double share_done) {
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quiet_time || (drawn_ && now - last_drawn_ < redraw_time))
        return;
    share_done = std::clamp(share_done, 0.0, 1.0);
    const int filled = static_cast<int>(std::lround(share_done * bar_width));
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::string left;
    if (share_done >= share_before_estimate && share_done < 1)
        // TRANSLATORS: after the bar and its percent; at most 25 columns with the number.
        left = sentence(_(", about {1} s left"),
                        {std::to_string(std::lround(elapsed * (1 - share_done) / share_done))});
    std::fprintf(stderr, "\r[%s%s] %3d %%%s   ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(bar_width - filled), ' ').c_str(),
                 static_cast<int>(share_done * 100), left.c_str());
    std::fflush(stderr);
    drawn_ = true;
    bar_shown = 1;
    last_drawn_ = now;
}

} // namespace cli

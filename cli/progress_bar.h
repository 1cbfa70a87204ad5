// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A progress bar on standard error for long work: drawn only when standard
// error is a terminal and the work has run for over a second, and wiped when
// the work ends, or when SIGINT or SIGTERM end the program, so that output to
// pipes and files stays clean and the terminal's line free. One at a time.
#pragma once

#include <chrono>

namespace cli {

class ProgressBar {
  public:
    ProgressBar();  // starts the clock
    ~ProgressBar(); // wipes the bar if drawn
    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;

    // share_done from 0 to 1.
    void update(double share_done);

  private:
    bool terminal_;
    bool drawn_ = false;
    void (*previous_interrupt_)(int) = nullptr;
    void (*previous_terminate_)(int) = nullptr;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_drawn_;
};

} // namespace cli

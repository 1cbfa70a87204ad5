// A progress bar on standard error for long work: drawn only when standard
// error is a terminal and the work has run for over a second, and wiped when
// the work ends, so that output to pipes and files stays clean.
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
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_drawn_;
};

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long search's progress, as the share of its time that has passed: the
// time passed over the time passed and the time its phases still expect to
// take, so that the estimate of the time left that a progress bar draws from
// the share follows what the search learns on the way. Each phase starts from
// a guess of its length; under way it measures its own pace, and the phases
// after it are expected at that pace, on a busy machine as on an idle one.
#pragma once

#include <chrono>
#include <functional>

namespace analysis {

class SearchProgress {
  public:
    using Clock = std::chrono::steady_clock;

    // `report` may be empty; the search ends by `deadline` whatever it expects.
    SearchProgress(std::function<void(double share_done)> report, Clock::time_point deadline);

    // A phase begins, expected to take `guess_seconds` at the pace of the
    // guesses, and the phases after it `later_seconds`.
    void begin_phase(double guess_seconds, double later_seconds);
    // The phase has done this share of its work.
    void phase_done(double share);
    // The phase, by a count of its own, expects `seconds` more at the pace of
    // the guesses (its measured pace: `pace` times the guesses' pace).
    void phase_expects(double guessed_seconds, double pace);
    void finish();

  private:
    std::function<void(double)> report_;
    Clock::time_point started_, deadline_, phase_started_;
    double phase_guess_ = 0, later_ = 0;
    double pace_ = 1; // measured seconds per guessed second
    double shown_ = 0;

    void show(double seconds_left);
};

} // namespace analysis

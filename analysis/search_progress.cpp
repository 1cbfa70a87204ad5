// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/search_progress.h"

#include <algorithm>

namespace analysis {
namespace {

double seconds_between(SearchProgress::Clock::time_point from,
                       SearchProgress::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A phase that has done less than this share has not shown its pace yet.
constexpr double share_that_shows_the_pace = 0.05;

} // namespace

SearchProgress::SearchProgress(std::function<void(double)> report, Clock::time_point deadline)
    : report_(std::move(report)), started_(Clock::now()), deadline_(deadline),
      phase_started_(started_) {}

void SearchProgress::begin_phase(double guess_seconds, double later_seconds) {
    phase_started_ = Clock::now();
    phase_guess_ = guess_seconds;
    later_ = later_seconds;
    show(pace_ * (guess_seconds + later_seconds));
}

void SearchProgress::phase_done(double share) {
    share = std::clamp(share, 0.0, 1.0);
    const double elapsed = seconds_between(phase_started_, Clock::now());
    if (share >= share_that_shows_the_pace && phase_guess_ > 0)
        pace_ = elapsed / (share * phase_guess_);
    const double phase_left = share >= share_that_shows_the_pace
                                  ? elapsed * (1 - share) / share
                                  : pace_ * phase_guess_ * (1 - share);
    show(phase_left + pace_ * later_);
}

void SearchProgress::phase_expects(double guessed_seconds, double pace) {
    pace_ = pace;
    show(pace_ * (guessed_seconds + later_));
}

void SearchProgress::finish() {
    if (report_)
        report_(1);
}

void SearchProgress::show(double seconds_left) {
    if (!report_)
        return;
    const Clock::time_point now = Clock::now();
    const double until_deadline = std::max(seconds_between(now, deadline_), 0.0);
    seconds_left = std::clamp(seconds_left, 0.0, until_deadline);
    const double elapsed = seconds_between(started_, now);
    const double share = elapsed + seconds_left > 0 ? elapsed / (elapsed + seconds_left) : 0;
    // Never back, and never done before the end.
    shown_ = std::max(shown_, std::min(share, 0.99));
    report_(shown_);
}

} // namespace analysis

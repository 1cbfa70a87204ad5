// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid search's best keys so far (CrackOptions::best_so_far): what the
// worker threads of the dictionary pass and the annealing meet, told to the
// caller as keys from the calling thread.
#pragma once

#include "analysis/grid_search_state.h"

#include <mutex>
#include <vector>

namespace analysis::grid_search {

// The best candidates so far, as keys, to the caller.
void tell_best_so_far(const Search &search, const std::vector<Candidate> &best);

// The best candidates the worker threads have met, told to the caller by the
// calling thread when they have changed, at most once in best_so_far_interval.
class BestSoFar {
  public:
    explicit BestSoFar(const Search &search, std::vector<Candidate> best = {})
        : search_(search), best_(std::move(best)) {}

    bool wanted() const { return static_cast<bool>(search_.options.best_so_far); }

    // From any thread.
    void offer(const Candidate &candidate);

    // From the calling thread.
    void tell();

  private:
    const Search &search_;
    std::mutex mutex_;
    std::vector<Candidate> best_; // best first
    bool changed_ = false;
    Clock::time_point told_{};
};

} // namespace analysis::grid_search

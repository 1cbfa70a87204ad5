// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/grid_best_so_far.h"

#include "analysis/best_so_far.h"

#include <algorithm>

namespace analysis::grid_search {

void tell_best_so_far(const Search &search, const std::vector<Candidate> &best) {
    if (!search.options.best_so_far || best.empty())
        return;
    std::vector<KeyCandidate> keys;
    for (const Candidate &candidate : best)
        keys.push_back(
            {key_of(search.cipher, candidate), candidate.score.sum, 0, candidate.language});
    search.options.best_so_far(keys);
}

void BestSoFar::offer(const Candidate &candidate) {
    if (!wanted())
        return;
    const std::size_t top = std::max<std::size_t>(search_.options.top, 1);
    const std::lock_guard lock(mutex_);
    if (best_.size() == top && !better(candidate, best_.back()))
        return;
    best_.push_back(candidate);
    best_ = best_distinct(std::move(best_), top);
    changed_ = true;
}

void BestSoFar::tell() {
    if (!wanted() || Clock::now() - told_ < best_so_far_interval)
        return;
    std::vector<Candidate> best;
    {
        const std::lock_guard lock(mutex_);
        if (!changed_)
            return;
        changed_ = false;
        best = best_;
    }
    told_ = Clock::now();
    tell_best_so_far(search_, best);
}

} // namespace analysis::grid_search

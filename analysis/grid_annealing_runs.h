// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid search's second pass: simulated annealing runs (grid_annealing.h)
// over the grids that code words lay out, on every thread, each run's best
// grid polished; and the polishing of the best word of the lists.
#pragma once

#include "analysis/grid_search_state.h"

#include <cstddef>
#include <vector>

namespace analysis::grid_search {

struct AnnealingOutcome {
    std::vector<Candidate> candidates; // the runs that count, best first
    std::size_t runs_counted = 0;
    bool ended_by_time = false; // by the time limit or the stop token
};

// Annealing runs, numbered; run r scores in languages[r % count] and starts
// from a random grid of its own seed, run 0 (and 1 with two languages) from the
// best dictionary grid; each run's best grid is polished. The search ends at
// the first run, in run order, that reads as the language once every run
// before it has finished, or when the runs that may confirm it have.
AnnealingOutcome annealing_runs(const Search &search, const GridSearchSettings &settings,
                                const std::vector<Candidate> &dictionary_best);

// Polishes the best dictionary grid when it reads credibly and the text is
// long enough for a key that is no listed word: a grid that reads better one
// change away is the key, the listed word only a near one, and goes first.
// (One that does not read credibly is where the annealing starts.)
void polish_best(const Search &search, std::vector<Candidate> &best);

} // namespace analysis::grid_search

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid search's verdict: whether it may begin on a cipher text, and at
// its end the keys, each with its reading (reading.h), or why there are none.
// A key is given only when its decryption reads as credible text and as well
// as the text's length asks of a grid found among so many.
#pragma once

#include "analysis/grid_search_state.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace analysis::grid_search {

// Why the search cannot begin on this cipher text, if it cannot.
std::optional<CrackFailure> refusal(const Search &search);

// Whether the best candidate (the first) reads credibly on the sample.
bool credible(const Search &search, const std::vector<Candidate> &best);

// The keys, or why there are none, from the best candidates met, best first;
// `annealing_runs` when the annealing had begun.
void report_best(CrackReport &report, const Search &search, std::vector<Candidate> best,
                 bool ended_by_time, std::optional<std::size_t> annealing_runs);

// The failure of a text too short for a key that is no listed word, when no
// listed word read credibly; with the best of them.
CrackFailure too_short_for_unlisted_key(const Search &search, const std::vector<Candidate> &best);

} // namespace analysis::grid_search

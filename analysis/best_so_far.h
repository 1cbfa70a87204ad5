// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The best keys so far, as the caller of crack hears of them: the searches
// call CrackOptions::best_so_far wherever their best keys may have changed,
// as often as that happens; the caller hears of it at most a few times a
// second, and only when the keys differ from those it last heard of.
#pragma once

#include "analysis/crack_report.h"

#include <chrono>

namespace analysis {

// The least time between two calls the caller hears of.
inline constexpr std::chrono::milliseconds best_so_far_interval{250};

// The options with best_so_far paced as above (empty stays empty); the keys
// that pass go through `prepare` first (crack reads them).
CrackOptions
with_paced_best_so_far(const CrackOptions &options,
                       std::function<void(std::vector<KeyCandidate> &keys)> prepare = nullptr);

} // namespace analysis

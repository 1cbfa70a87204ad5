// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/crack_report.h"

#include <algorithm>

namespace analysis {

SearchClock::time_point deadline_of(SearchClock::time_point start, double seconds) {
    const double room =
        std::chrono::duration<double>(SearchClock::time_point::max() - start).count();
    if (!(seconds < room)) // NaN too
        return SearchClock::time_point::max();
    return start + std::chrono::duration_cast<SearchClock::duration>(
                       std::chrono::duration<double>(std::max(seconds, 0.0)));
}

} // namespace analysis

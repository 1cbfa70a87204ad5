// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/best_so_far.h"

#include <memory>
#include <optional>

namespace analysis {

CrackOptions with_paced_best_so_far(const CrackOptions &options,
                                    std::function<void(std::vector<KeyCandidate> &keys)> prepare) {
    CrackOptions paced = options;
    if (!options.best_so_far)
        return paced;
    using Clock = std::chrono::steady_clock;
    struct Heard {
        std::optional<Clock::time_point> when;
        std::vector<std::u32string> keys;
    };
    paced.best_so_far = [tell = options.best_so_far, prepare = std::move(prepare),
                         heard = std::make_shared<Heard>()](const std::vector<KeyCandidate> &best) {
        const Clock::time_point now = Clock::now();
        if (heard->when && now - *heard->when < best_so_far_interval)
            return;
        std::vector<std::u32string> keys;
        for (const KeyCandidate &candidate : best)
            keys.push_back(candidate.key);
        if (heard->when && keys == heard->keys)
            return;
        heard->when = now;
        heard->keys = std::move(keys);
        if (!prepare) {
            tell(best);
            return;
        }
        std::vector<KeyCandidate> prepared = best;
        prepare(prepared);
        tell(prepared);
    };
    return paced;
}

} // namespace analysis

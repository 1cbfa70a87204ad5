// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tables/letter_pairs.h"

#include "analysis/grid_ciphers.h"
#include "analysis/grid_decryption.h"

#include <algorithm>

namespace tables {

std::vector<PairCount> most_common_pairs(ciphers::CipherId cipher, std::u32string_view text,
                                         std::size_t most) {
    const analysis::GridCipher &grid = analysis::grid_cipher(cipher);
    const std::vector<std::uint8_t> symbols = analysis::grid_symbols_of(grid, text);
    const auto cells = static_cast<std::size_t>(grid.shape.cell_count());
    std::vector<std::size_t> counts(cells * cells, 0), first_seen(cells * cells, 0);
    for (std::size_t i = 0; i + 1 < symbols.size(); i += 2) {
        const std::size_t pair = symbols[i] * cells + symbols[i + 1];
        if (counts[pair]++ == 0)
            first_seen[pair] = i;
    }
    std::vector<std::size_t> seen;
    for (std::size_t pair = 0; pair < counts.size(); ++pair)
        if (counts[pair] > 0)
            seen.push_back(pair);
    std::sort(seen.begin(), seen.end(), [&](std::size_t a, std::size_t b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : first_seen[a] < first_seen[b];
    });
    std::vector<PairCount> pairs;
    for (std::size_t i = 0; i < std::min(most, seen.size()); ++i)
        pairs.push_back({{grid.base_order[seen[i] / cells], grid.base_order[seen[i] % cells]},
                         counts[seen[i]]});
    return pairs;
}

} // namespace tables

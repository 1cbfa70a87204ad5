// One run of simulated annealing over the grids of one cipher text: from a
// starting grid, random changes (two cells swapped, a character moved along
// the grid, two rows or two columns swapped) are kept when the decryption
// scores better, or now and then when worse, less often as the temperature
// falls. A run takes a fixed number of steps, so its result depends on its
// seed alone, never on timing.
#pragma once

#include "analysis/grid_keys.h"
#include "analysis/grid_scoring.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace analysis {

struct AnnealingPlan {
    std::uint64_t steps = 0;
    // Temperatures for a score difference per thousand quadgrams, falling
    // linearly from the first to the second over the steps.
    double start_temperature = 0;
    double end_temperature = 0;
};

struct ScoredGrid {
    Grid grid;
    GridScore score;
};

// A small, fast generator whose sequence is fixed by its seed on every system.
class SearchRandom {
  public:
    explicit SearchRandom(std::uint64_t seed) : engine_(seed) {}
    int below(int bound) {
        return static_cast<int>(((engine_() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
    }
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

// A seed for each of many runs drawn from one seed: the runs' sequences do not overlap.
std::uint64_t derived_seed(std::uint64_t seed, std::uint64_t run);

Grid random_grid(GridCipher cipher, SearchRandom &random);

// The best grid met on the way; empty when `abandon` said so (it is asked
// every few hundred steps).
std::optional<ScoredGrid> anneal(GridCipher cipher, GridTrial &trial, const Grid &start,
                                 const AnnealingPlan &plan, std::uint64_t seed,
                                 const std::function<bool()> &abandon);

} // namespace analysis

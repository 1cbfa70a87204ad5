// Simulated annealing on grids. A changed grid is a copy of the current one,
// since a step's decryption costs far more than copying 162 bytes.
#include "analysis/grid_annealing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace analysis {
namespace {

void swap_rows(Grid &grid, GridShape shape, int first, int second) {
    for (int column = 0; column < shape.columns; ++column)
        grid.swap_cells(first * shape.columns + column, second * shape.columns + column);
}

void swap_columns(Grid &grid, GridShape shape, int first, int second) {
    for (int row = 0; row < shape.rows; ++row)
        grid.swap_cells(row * shape.columns + first, row * shape.columns + second);
}

// Moves the character of cell `from` to cell `to`, the ones between moving up
// by a cell: a code word one letter longer or shorter shifts the base order so.
void move_character(Grid &grid, int from, int to) {
    const int step = from < to ? 1 : -1;
    for (int cell = from; cell != to; cell += step)
        grid.swap_cells(cell, cell + step);
}

void change_randomly(Grid &grid, GridShape shape, SearchRandom &random) {
    const int kind = random.below(20);
    if (kind == 0) {
        swap_rows(grid, shape, random.below(shape.rows), random.below(shape.rows));
    } else if (kind == 1) {
        swap_columns(grid, shape, random.below(shape.columns), random.below(shape.columns));
    } else if (kind < 6) {
        move_character(grid, random.below(grid.cell_count), random.below(grid.cell_count));
    } else {
        const int first = random.below(grid.cell_count);
        int second = random.below(grid.cell_count - 1);
        second += second >= first ? 1 : 0;
        grid.swap_cells(first, second);
    }
}

} // namespace

std::uint64_t derived_seed(std::uint64_t seed, std::uint64_t run) {
    // SplitMix64 of the pair.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (run + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Grid random_grid(GridCipher cipher, SearchRandom &random) {
    Grid grid;
    grid.cell_count = grid_shape(cipher).cell_count();
    std::iota(grid.symbol_at.begin(), grid.symbol_at.begin() + grid.cell_count, 0);
    for (int cell = grid.cell_count - 1; cell > 0; --cell)
        std::swap(grid.symbol_at[cell], grid.symbol_at[random.below(cell + 1)]);
    for (int cell = 0; cell < grid.cell_count; ++cell)
        grid.cell_of[grid.symbol_at[cell]] = static_cast<std::uint8_t>(cell);
    return grid;
}

std::optional<ScoredGrid> anneal(GridCipher cipher, GridTrial &trial, const Grid &start,
                                 const AnnealingPlan &plan, std::uint64_t seed,
                                 const std::function<bool()> &abandon) {
    const GridShape shape = grid_shape(cipher);
    SearchRandom random(seed);
    ScoredGrid current{start, trial.score(start)};
    ScoredGrid best = current;
    const double per_thousand =
        1000.0 / static_cast<double>(std::max<std::size_t>(current.score.quadgrams, 1));
    constexpr std::uint64_t steps_between_checks = 256;
    for (std::uint64_t step = 0; step < plan.steps; ++step) {
        if (step % steps_between_checks == 0 && abandon())
            return std::nullopt;
        const double progress = static_cast<double>(step) / static_cast<double>(plan.steps);
        const double temperature =
            plan.start_temperature + (plan.end_temperature - plan.start_temperature) * progress;
        Grid changed = current.grid;
        change_randomly(changed, shape, random);
        const GridScore score = trial.score(changed);
        const double gain = (score.sum - current.score.sum) * per_thousand;
        if (gain >= 0 || random.unit() < std::exp(gain / temperature)) {
            current = {changed, score};
            if (current.score.sum > best.score.sum)
                best = current;
        }
    }
    return best;
}

} // namespace analysis

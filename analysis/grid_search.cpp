// Placeholder until the grid searches land (owned by the grids branch, which
// replaces this file).
#include "analysis/grid_search.h"

namespace analysis {

CrackReport crack_playfair(std::u32string_view, const CrackOptions &) {
    return {{}, "not available yet", {}};
}

CrackReport crack_polybius(std::u32string_view, const CrackOptions &) {
    return {{}, "not available yet", {}};
}

} // namespace analysis

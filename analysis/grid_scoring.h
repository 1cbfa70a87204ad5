// Scoring a grid cipher's decryption in symbols by the language model's
// quadgrams, the way analysis/scorer.h scores text: the language's letters
// count, every run of other grid characters counts as one space.
#pragma once

#include "analysis/grid_keys.h"
#include "analysis/language_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace analysis {

struct GridScore {
    double sum = 0;            // of the quadgram log-probabilities
    std::size_t quadgrams = 0; // how many were scored
    double mean() const { return quadgrams == 0 ? 0 : sum / static_cast<double>(quadgrams); }
};

class GridSymbolScorer {
  public:
    GridSymbolScorer(GridCipher cipher, const LanguageModel &model);

    GridScore score(std::span<const std::uint8_t> plain_symbols) const;

    // Where a mean quadgram lies between the language's noise (0) and its
    // texts (1), as analysis::LanguageFit::likeness.
    double likeness(const GridScore &score) const;

  private:
    const LanguageModel &model_;
    int space_;
    std::array<std::uint8_t, max_grid_cells> model_symbol_{}; // of each grid symbol
};

// Decrypts candidate grids of one cipher text and scores them; owns its
// buffer, so each thread has its own.
class GridTrial {
  public:
    GridTrial(GridCipher cipher, std::span<const std::uint8_t> cipher_symbols,
              const LanguageModel &model);

    GridScore score(const Grid &grid);
    const GridSymbolScorer &scorer() const { return scorer_; }
    std::span<const std::uint8_t> last_decryption() const { return plain_; }

  private:
    GridCipher cipher_;
    std::span<const std::uint8_t> cipher_symbols_;
    GridSymbolScorer scorer_;
    std::vector<std::uint8_t> plain_;
};

} // namespace analysis

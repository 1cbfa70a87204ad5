// Quadgram scoring of symbol decryptions with a rolling window over the model's
// symbols, collapsing runs of spaces as the model's own texts were.
#include "analysis/grid_scoring.h"

#include "analysis/grid_decryption.h"
#include "ciphers/engine_parts.h"
#include "ciphers/polybius.h"

#include <algorithm>

namespace analysis {
namespace {

// The model symbol that a grid character stands for in the language: its
// letter, or the space. In Polybius, English «a c e o p x y» are enciphered
// as the Russian letters they look like, so those read as the Latin letters.
int model_symbol_of(char32_t c, const LanguageModel &model, int other) {
    int symbol = model.symbol_of(c);
    if (symbol == LanguageModel::not_a_symbol && model.language() == Language::english)
        for (char32_t latin = U'a'; latin <= U'z'; ++latin)
            if (ciphers::polybius_square::read_as(latin) == c)
                symbol = model.symbol_of(latin);
    return symbol == LanguageModel::not_a_symbol ? other : symbol;
}

} // namespace

GridSymbolScorer::GridSymbolScorer(GridCipher cipher, const LanguageModel &model)
    : model_(model), space_(model.space()), cell_count_(grid_shape(cipher).cell_count()) {
    const std::u32string_view base = base_alphabet(cipher);
    for (std::size_t symbol = 0; symbol < base.size(); ++symbol)
        model_symbol_[symbol] =
            static_cast<std::uint8_t>(model_symbol_of(base[symbol], model, other_symbol));
}

GridScore GridSymbolScorer::score(std::span<const std::uint8_t> plain_symbols) const {
    const std::span<const float> quadgrams = model_.quadgrams();
    const std::size_t n = static_cast<std::size_t>(model_.symbol_count());
    const auto space = static_cast<std::size_t>(space_);
    const std::size_t other = other_symbol;
    // The last three symbols; the text starts after a space.
    std::size_t a = 0, b = 0, c = space;
    std::size_t seen = 1;
    float sum = 0;
    for (std::uint8_t plain : plain_symbols) {
        std::size_t d = model_symbol_[plain];
        if (d == other) {
            sum += other_penalty;
            d = space;
        }
        if (d == space && c == space)
            continue;
        if (seen >= 3)
            sum += quadgrams[((a * n + b) * n + c) * n + d];
        a = b;
        b = c;
        c = d;
        ++seen;
    }
    return {sum, seen >= 4 ? seen - 3 : 0};
}

double GridSymbolScorer::likeness(const GridScore &score) const {
    if (score.quadgrams == 0)
        return 0;
    return (score.mean() - model_.mean_quadgram_of_noise()) /
           (model_.mean_quadgram_of_text() - model_.mean_quadgram_of_noise());
}

std::vector<std::uint8_t> GridSymbolScorer::letter_symbols() const {
    std::vector<std::uint8_t> letters;
    for (int symbol = 0; symbol < cell_count_; ++symbol)
        if (model_symbol_[symbol] != space_ && model_symbol_[symbol] != other_symbol)
            letters.push_back(static_cast<std::uint8_t>(symbol));
    return letters;
}

GridTrial::GridTrial(GridCipher cipher, std::span<const std::uint8_t> cipher_symbols,
                     const LanguageModel &model, std::size_t scored_length)
    : cipher_(cipher), cipher_symbols_(cipher_symbols),
      cell_count_(grid_shape(cipher).cell_count()), scorer_(cipher, model),
      plain_(std::min(cipher_symbols.size(), scored_length / 2 * 2)) {}

GridScore GridTrial::score(const Grid &grid) {
    decrypt_symbols(cipher_, cipher_symbols_, grid, plain_);
    return scorer_.score(plain_);
}

} // namespace analysis

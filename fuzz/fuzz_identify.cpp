// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes identifying a text's cipher: any text gives either nothing, when it
// is too short (fewer characters than it needs), or every origin once, most
// likely first, with probabilities that sum to 1. The whole input is the text.
#include "analysis/identify.h"
#include "fuzz_support.h"

#include <array>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using fuzz::require;
    const std::u32string text = fuzz::field_text({reinterpret_cast<const char *>(data), size});
    const analysis::Identification identification = analysis::identify(text);
    require(identification.too_short() == (identification.have < identification.need),
            "identify guesses exactly when the text has the characters it needs");
    if (identification.too_short())
        return 0;
    require(identification.guesses.size() == analysis::origin_count, "every origin is listed");
    std::array<bool, analysis::origin_count> seen{};
    double sum = 0;
    for (std::size_t i = 0; i < identification.guesses.size(); ++i) {
        const analysis::Guess &guess = identification.guesses[i];
        const auto origin = static_cast<std::size_t>(guess.origin);
        require(origin < analysis::origin_count && !seen[origin], "each origin once");
        seen[origin] = true;
        require(guess.probability >= 0 && guess.probability <= 1, "a probability");
        require(i == 0 || identification.guesses[i - 1].probability >= guess.probability,
                "the most likely first");
        sum += guess.probability;
    }
    require(std::abs(sum - 1) < 1e-9, "the probabilities sum to 1");
    return 0;
}

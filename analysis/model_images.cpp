// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/model_images.h"

#include <algorithm>

namespace analysis {

// In the order LanguageModel's constructor takes them.
std::string image_of(const LanguageModelNumbers &numbers) {
    ImageWriter image;
    image.put(std::span<const float>(numbers.quadgrams));
    image.put(numbers.floor);
    image.put(std::span<const double>(numbers.letter_frequencies));
    image.put(std::span<const double>(numbers.letter_log_frequencies));
    image.put(std::span<const double>(numbers.cycle_log_frequencies));
    image.put(std::span<const double>(numbers.digit_log_probabilities));
    image.put(numbers.mean_of_text);
    image.put(numbers.mean_of_noise);
    return image.bytes();
}

} // namespace analysis

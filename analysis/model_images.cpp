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

namespace {

// Each array of doubles of the identification model, in a fixed order.
template <typename Model, typename Visit> void for_each_array(Model &model, Visit &&visit) {
    for (auto &logs : model.class_logs)
        for (auto &origin_logs : logs)
            visit(origin_logs);
    visit(model.mean);
    visit(model.scale);
    for (auto &weights : model.weights)
        visit(weights);
}

} // namespace

std::string image_of(const IdentificationModel &model) {
    ImageWriter image;
    for_each_array(model, [&](const auto &values) { image.put(std::span<const double>(values)); });
    return image.bytes();
}

IdentificationModel identification_model_of(std::span<const std::byte> image) {
    ImageReader reader(image);
    IdentificationModel model;
    for_each_array(model, [&](auto &values) {
        const std::span<const double> linked = reader.take<double>(values.size());
        std::copy(linked.begin(), linked.end(), values.begin());
    });
    if (!reader.at_end())
        throw std::logic_error("identification model image: more than a model");
    return model;
}

} // namespace analysis

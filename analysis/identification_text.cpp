// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The identification model as its data file holds it (written by
// tools/train-identification, read when the build packs the model's image).
#include "analysis/identification_model.h"
#include "analysis/model_images.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace analysis {
namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The numbers of a line after its first word.
std::vector<double> numbers_after_name(std::string_view line) {
    std::vector<double> numbers;
    std::size_t at = line.find(' ');
    while (at != std::string_view::npos && at < line.size()) {
        ++at;
        double value = 0;
        const auto [end, error] =
            std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (error != std::errc())
            throw std::logic_error("identification model: a number cannot be read");
        numbers.push_back(value);
        at = static_cast<std::size_t>(end - line.data());
    }
    return numbers;
}

template <std::size_t size> void fill(std::array<double, size> &target, std::string_view line) {
    const std::vector<double> numbers = numbers_after_name(line);
    if (numbers.size() != size)
        throw std::logic_error("identification model: a line has the wrong count of numbers");
    std::copy(numbers.begin(), numbers.end(), target.begin());
}

std::string line_of(std::string_view name, const double *values, std::size_t count) {
    std::string line(name);
    char number[32];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, " %.6g", values[i]);
        line += number;
    }
    return line + "\n";
}

} // namespace

std::string model_text(const IdentificationModel &model) {
    std::string text = "[classes]\n";
    for (const auto &logs : model.class_logs)
        for (std::size_t o = 0; o < origin_count; ++o)
            text += line_of(name_of(static_cast<Origin>(o)), logs[o].data(), character_class_count);
    text += "[inputs]\n";
    text += line_of("mean", model.mean.data(), input_count);
    text += line_of("scale", model.scale.data(), input_count);
    text += "[weights]\n";
    for (std::size_t o = 0; o < origin_count; ++o)
        text += line_of(name_of(static_cast<Origin>(o)), model.weights[o].data(), input_count + 1);
    return text;
}

// Lines in the order model_text writes them; an empty text is the model not
// yet fitted.
IdentificationModel parse_model(std::string_view text) {
    IdentificationModel model;
    const std::vector<std::string_view> lines = lines_of(text);
    if (lines.empty())
        return model;
    // Headings, each language's origins, mean and scale, the origins' weights.
    constexpr std::size_t expected = 3 + 3 * origin_count + 2;
    if (lines.size() != expected)
        throw std::logic_error("identification model: unexpected count of lines");
    std::size_t at = 1; // after [classes]
    for (auto &logs : model.class_logs)
        for (auto &origin_logs : logs)
            fill(origin_logs, lines[at++]);
    ++at; // [inputs]
    fill(model.mean, lines[at++]);
    fill(model.scale, lines[at++]);
    ++at; // [weights]
    for (auto &weights : model.weights)
        fill(weights, lines[at++]);
    return model;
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

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The weights identify gives a text's signs: for each origin, how often it
// writes each class of characters, and a multinomial logistic regression over
// the measures and those characters' likelihoods. Fitted by
// tools/train-identification on texts made from the fortune packages (the
// language model's corpora), never on the benchmark's or the tests' texts;
// analysis/data/identification.inc, which it writes, names its source.
#pragma once

#include "analysis/origins.h"
#include "analysis/text_signs.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace analysis {

// The model's inputs: the measures, then for each origin how likely the
// text's characters are by that origin's classes, against the mean of the
// origins, in tens of nats.
inline constexpr std::size_t input_count = measure_count + origin_count;
using ModelInputs = std::array<double, input_count>;
using OriginValues = std::array<double, origin_count>;

struct IdentificationModel {
    // Natural logs of the share of each class of characters in each origin's
    // texts whose letters are mostly Russian, and in those mostly Latin.
    using ClassLogs = std::array<std::array<double, character_class_count>, origin_count>;
    std::array<ClassLogs, 2> class_logs{};

    // Those of a text's main language.
    const ClassLogs &classes_of(Language language) const {
        return class_logs[language == Language::russian ? 0 : 1];
    }
    // Each input enters as (input - mean) / scale.
    ModelInputs mean{}, scale{};
    // Per origin, a weight per input and last the bias.
    std::array<std::array<double, input_count + 1>, origin_count> weights{};
};

// The model linked into the program, taken from its image at first use; all
// weights zero (every origin alike) while none has been fitted.
const IdentificationModel &identification_model();

// The log-likelihood of the text's characters under each origin's classes.
OriginValues character_log_likelihoods(const TextSigns &signs, const IdentificationModel &model);

ModelInputs model_inputs(const TextSigns &signs, const IdentificationModel &model);

// The inputs as the weights take them.
ModelInputs standardized(const ModelInputs &inputs, const IdentificationModel &model);

// Each origin's log-odds, up to a constant, for standardized inputs.
OriginValues origin_logits(const ModelInputs &standardized_inputs,
                           const IdentificationModel &model);

// Probabilities that sum to 1.
OriginValues softmax(const OriginValues &logits);

// The model as the data file holds it, and back (analysis/identification_text.cpp).
std::string model_text(const IdentificationModel &model);
IdentificationModel parse_model(std::string_view text);

// The model as an image of its numbers (model_images.h), and back: the
// program links in the image that the build packs.
std::string image_of(const IdentificationModel &model);
IdentificationModel identification_model_of(std::span<const std::byte> image);

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/identification_model.h"

#include "analysis/linked_models.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace analysis {

const IdentificationModel &identification_model() {
    static const IdentificationModel model = identification_model_of(linked_identification_image());
    return model;
}

OriginValues character_log_likelihoods(const TextSigns &signs, const IdentificationModel &model) {
    OriginValues likelihoods{};
    for (std::size_t o = 0; o < origin_count; ++o)
        for (std::size_t k = 0; k < character_class_count; ++k)
            likelihoods[o] +=
                static_cast<double>(signs.class_counts[k]) * model.classes_of(signs.language)[o][k];
    return likelihoods;
}

ModelInputs model_inputs(const TextSigns &signs, const IdentificationModel &model) {
    ModelInputs inputs{};
    std::copy(signs.measures.begin(), signs.measures.end(), inputs.begin());
    const OriginValues likelihoods = character_log_likelihoods(signs, model);
    const double mean = std::accumulate(likelihoods.begin(), likelihoods.end(), 0.0) / origin_count;
    for (std::size_t o = 0; o < origin_count; ++o)
        inputs[measure_count + o] = (likelihoods[o] - mean) / 10;
    return inputs;
}

ModelInputs standardized(const ModelInputs &inputs, const IdentificationModel &model) {
    ModelInputs z{};
    for (std::size_t i = 0; i < input_count; ++i)
        z[i] = model.scale[i] > 0 ? (inputs[i] - model.mean[i]) / model.scale[i] : 0;
    return z;
}

OriginValues origin_logits(const ModelInputs &z, const IdentificationModel &model) {
    OriginValues logits{};
    for (std::size_t o = 0; o < origin_count; ++o) {
        const auto &w = model.weights[o];
        logits[o] = w[input_count];
        for (std::size_t i = 0; i < input_count; ++i)
            logits[o] += w[i] * z[i];
    }
    return logits;
}

OriginValues softmax(const OriginValues &logits) {
    const double top = *std::max_element(logits.begin(), logits.end());
    OriginValues p{};
    double sum = 0;
    for (std::size_t o = 0; o < origin_count; ++o)
        sum += p[o] = std::exp(logits[o] - top);
    for (double &value : p)
        value /= sum;
    return p;
}

} // namespace analysis

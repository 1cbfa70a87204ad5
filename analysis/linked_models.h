// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The images of the models linked into the program (analysis/model_images.h
// says what they hold; analysis/linked_models.cpp links them).
#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <span>

namespace analysis {

std::span<const std::byte> linked_language_image(Language language, Spacing spacing);
std::span<const std::byte> linked_identification_image();

} // namespace analysis

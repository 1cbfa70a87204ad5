// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tables in analysis/data read into the models' numbers: what the build
// packs into the images the program links (analysis/pack_models.cpp), and
// what the tests hold those images against.
#pragma once

#include "analysis/language.h"
#include "analysis/language_model.h"
#include "analysis/model_images.h"

#include <string>
#include <string_view>

namespace analysis {

// The text of a generated table file (analysis/data/*.inc): its raw string
// pieces joined, without the comments and the C++ around them.
std::string table_text(std::string_view file);

// A language model's numbers from the texts of both languages' tables (the
// digits are counted over both).
LanguageModelNumbers numbers_of_tables(Language language, Spacing spacing,
                                       std::string_view russian_table,
                                       std::string_view english_table);

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts that none of the program's ciphers wrote, for fitting identify's
// weights (tools/train_identification.cpp) and for its benchmark: random
// letters, a columnar transposition and a simple substitution of a message.
#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace foreign_texts {

// `length` random letters of the language, each equally likely, in lower
// case; run together, in groups of five, or in words of varied length.
std::u32string random_letters(analysis::Language language, std::size_t length,
                              std::mt19937_64 &random);

// The message's characters written row by row under a key of 4 to 12
// columns and read off column by column in the key's order.
std::u32string columnar_transposition(std::u32string_view message, std::mt19937_64 &random);

// Each Russian and Latin letter replaced by another of its alphabet, in the
// same case, by one random mapping; everything else in place.
std::u32string simple_substitution(std::u32string_view message, std::mt19937_64 &random);

// A text of another cipher chosen at random among the three above, from the
// message (or, for random letters, its length and language).
std::u32string any_foreign_text(std::u32string_view message, analysis::Language language,
                                std::mt19937_64 &random);

} // namespace foreign_texts

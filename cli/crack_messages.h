// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's words for a crack outcome, in the user's language: the
// report's reasons, numbers and notes, and the lists of the key searches that
// the help and the messages name.
#pragma once

#include "analysis/crack.h"
#include "analysis/key_searches.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// A likeness in percent as the messages show it: "92 %".
std::string likeness_percent_text(double percent);

// "Russian"; "Russian or English", as in "reads as Russian or English".
std::string language_name(analysis::Language language);
std::string languages_text(const std::vector<analysis::Language> &languages);

// "a", "a and b", "a, b and c".
std::string list_text(const std::vector<std::string> &items);

// The key searches' rows that `wanted` picks, each named by `name`, as a list.
std::string key_search_list(const std::function<bool(const analysis::KeySearch &)> &wanted,
                            const std::function<std::string(const analysis::KeySearch &)> &name);

// The notes of a report, in order, then the best key a failed search met.
std::vector<std::string> crack_notes(ciphers::CipherId cipher, const analysis::CrackReport &report);

// Why the search gave no key; language_named: --lang named the text's language.
std::string crack_failure(ciphers::CipherId cipher, const analysis::CrackFailure &failure,
                          bool language_named = false);

} // namespace cli

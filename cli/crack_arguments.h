// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line options of `CIPHER crack`: registered with the parser as
// text, then checked and turned into a request.
#pragma once

#include "analysis/language.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace cli {

// crack, identify and solve read at most this much of their input: far more
// than any key search needs, and little enough that memory stays bounded.
inline constexpr std::size_t crack_input_limit = std::size_t{16} << 20;

// The largest --time-limit accepted, in seconds (about 31 years): any value up
// to it is kept to.
inline constexpr double longest_time_limit = 1e9;

struct CrackRequest {
    std::optional<std::size_t> top;             // --top N: N lines KEY<TAB>LIKENESS
    std::optional<analysis::Language> language; // --lang ru|en
    std::vector<std::string> word_lists;        // --words FILE, any number
    std::optional<double> time_limit_seconds;   // --time-limit SECONDS
    std::optional<std::uint64_t> seed;          // --seed N
};

// Each option's values as given, every occurrence kept.
struct CrackOptionTexts {
    std::vector<std::string> top, language, words, time_limit, seed;
    bool any() const;
    bool any_but_top() const;
};

void add_crack_options(CLI::App &app, CrackOptionTexts &texts);

// Checks the values into the request; a usage error, or empty.
std::string read_crack_options(const CrackOptionTexts &texts, CrackRequest &request);

// The options' names as an English list: "--top, --lang, ... and --seed".
std::string crack_option_names();

// The usage lines of crack, and of identify and solve.
std::string crack_usage();
std::string identify_and_solve_usage();

// The options' lines for --help.
std::string crack_options_help();

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/crack_arguments.h"
#include "cli/crack_messages.h"
#include "cli/io.h"

#include "analysis/crack.h"
#include "analysis/key_searches.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

namespace cli {
namespace {

// The options of crack, in the order the usage and the help show them.
struct CrackOption {
    std::string_view name, value;
    std::vector<std::string> CrackOptionTexts::*texts; // where its values go
};

constexpr CrackOption crack_options[] = {
    {"--top", "N", &CrackOptionTexts::top},
    {"--lang", "ru|en", &CrackOptionTexts::language},
    {"--words", "FILE", &CrackOptionTexts::words},
    {"--time-limit", "SECONDS", &CrackOptionTexts::time_limit},
    {"--seed", "N", &CrackOptionTexts::seed},
};

// The names of the ciphers whose key searches `wanted` picks, as the help names them.
std::string command_names(const std::function<bool(const analysis::KeySearch &)> &wanted) {
    return key_search_list(wanted, [](const analysis::KeySearch &row) {
        return std::string(ciphers::cipher(row.cipher).name);
    });
}

std::string proper_names(const std::function<bool(const analysis::KeySearch &)> &wanted) {
    return key_search_list(wanted,
                           [](const analysis::KeySearch &row) { return std::string(row.name); });
}

bool has_search(const analysis::KeySearch &row) {
    return row.search != nullptr;
}

// The one value of an option given at most once; an error when given twice.
std::string single(const std::vector<std::string> &values, std::string_view name,
                   const std::string **value) {
    *value = values.empty() ? nullptr : &values.back();
    return values.size() > 1 ? "give option " + single_quoted(name) + " only once" : "";
}

template <typename Number> std::optional<Number> whole_number(const std::string &text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "       tainograf-cli COMMAND [...] ... [FILE]", wrapped before 80 columns.
std::string wrapped_usage(const std::string &command, std::vector<std::string> parts) {
    const std::string start = "       " + std::string(program) + " " + command;
    const std::string indent(7 + program.size() + 1, ' '); // under COMMAND
    for (const CrackOption &option : crack_options)
        parts.push_back("[" + std::string(option.name) + " " + std::string(option.value) + "]");
    parts.emplace_back("[FILE]");
    std::string usage, line = start;
    for (const std::string &part : parts) {
        if (line.size() + 1 + part.size() >= 80) {
            usage += line + "\n";
            line = indent;
        } else {
            line += " ";
        }
        line += part;
    }
    return usage + line + "\n";
}

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

bool CrackOptionTexts::any() const {
    return std::any_of(
        std::begin(crack_options), std::end(crack_options),
        [this](const CrackOption &option) { return !(this->*option.texts).empty(); });
}

bool CrackOptionTexts::any_but_top() const {
    return std::any_of(
        std::begin(crack_options), std::end(crack_options), [this](const CrackOption &option) {
            return option.texts != &CrackOptionTexts::top && !(this->*option.texts).empty();
        });
}

void add_crack_options(CLI::App &app, CrackOptionTexts &texts) {
    for (const CrackOption &option : crack_options)
        app.add_option(std::string(option.name), texts.*option.texts)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false);
}

std::string read_crack_options(const CrackOptionTexts &texts, CrackRequest &request) {
    const std::string *value = nullptr;
    if (auto error = single(texts.top, "--top", &value); !error.empty())
        return error;
    if (value) {
        const auto top = whole_number<std::size_t>(*value);
        if (!top || *top == 0 || *top > 100000)
            return "option '--top' needs a whole number from 1 to 100000, not " +
                   single_quoted(*value);
        request.top = *top;
    }
    if (auto error = single(texts.language, "--lang", &value); !error.empty())
        return error;
    if (value) {
        if (*value != "ru" && *value != "en")
            return "option '--lang' takes ru or en, not " + single_quoted(*value);
        request.language =
            *value == "ru" ? analysis::Language::russian : analysis::Language::english;
    }
    if (auto error = single(texts.time_limit, "--time-limit", &value); !error.empty())
        return error;
    if (value) {
        double seconds = 0;
        const auto [end, error] =
            std::from_chars(value->data(), value->data() + value->size(), seconds);
        if (value->empty() || error != std::errc() || end != value->data() + value->size() ||
            !std::isfinite(seconds) || seconds <= 0 || seconds > longest_time_limit)
            return "option '--time-limit' needs a number of seconds above 0 and at most " +
                   number_text(longest_time_limit) + ", not " + single_quoted(*value);
        request.time_limit_seconds = seconds;
    }
    if (auto error = single(texts.seed, "--seed", &value); !error.empty())
        return error;
    if (value) {
        const auto seed = whole_number<std::uint64_t>(*value);
        if (!seed)
            return "option '--seed' needs a whole number from 0 to 18446744073709551615, not " +
                   single_quoted(*value);
        request.seed = *seed;
    }
    request.word_lists = texts.words;
    return {};
}

std::string crack_option_names() {
    std::vector<std::string> names;
    for (const CrackOption &option : crack_options)
        names.emplace_back(option.name);
    return english_list(names);
}

std::string crack_usage() {
    return wrapped_usage("CIPHER crack", {});
}

std::string identify_and_solve_usage() {
    return "       " + std::string(program) + " identify [--top N] [FILE]\n" +
           wrapped_usage("solve", {"[--cipher NAME]"});
}

std::string crack_options_help() {
    const analysis::CrackOptions defaults;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", defaults.time_limit_seconds);
    const auto reads_word_lists = [](const analysis::KeySearch &row) {
        return row.reads_word_lists;
    };
    const auto time_limited = [](const analysis::KeySearch &row) { return row.time_limited; };
    const auto without_search = [](const analysis::KeySearch &row) { return !has_search(row); };
    const bool one_without = std::count_if(analysis::all_key_searches().begin(),
                                           analysis::all_key_searches().end(), without_search) == 1;
    return "Options of crack (for " + command_names(has_search) + "; " +
           command_names(without_search) + (one_without ? " has" : " have") +
           " no key):\n"
           "  --top N             print the N best keys, best first, one 'KEY<TAB>LIKENESS'\n"
           "                      line each: how well the key's decryption reads as its\n"
           "                      language, in percent (50 and more: credible)\n"
           "  --lang ru|en        the message's language (default: judged from the text)\n"
           "  --words FILE        also try the words of FILE, one a line, as code words\n"
           "                      (" +
           proper_names(reads_word_lists) +
           "); may be given more than once\n"
           "  --time-limit SECONDS  how long the " +
           proper_names(time_limited) +
           " searches may run\n"
           "                      (default " +
           std::string(seconds) + ", at most " + number_text(longest_time_limit) +
           ")\n"
           "  --seed N            the search's random seed: the same seed repeats a search\n"
           "                      exactly (default: a fixed seed)\n"
           "crack reads at most " +
           size_text(crack_input_limit) + " of cipher text; a longer input is refused.\n";
}

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/crack_arguments.h"
#include "cli/catalogue_texts.h"
#include "cli/crack_messages.h"
#include "cli/io.h"
#include "cli/translation.h"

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
    const char *name, *value;                          // the value's name is translated where shown
    std::vector<std::string> CrackOptionTexts::*texts; // where its values go
};

constexpr CrackOption crack_options[] = {
    {"--top", "N", &CrackOptionTexts::top},
    {"--lang", "ru|en", &CrackOptionTexts::language},
    // TRANSLATORS: the names of values in the usage lines: "[--words FILE]".
    {"--words", N_("FILE"), &CrackOptionTexts::words},
    {"--time-limit", N_("SECONDS"), &CrackOptionTexts::time_limit},
    {"--seed", "N", &CrackOptionTexts::seed},
};

// The names of the ciphers whose key searches `wanted` picks, as the help names them.
std::string command_names(const std::function<bool(const analysis::KeySearch &)> &wanted) {
    return key_search_list(wanted, [](const analysis::KeySearch &row) {
        return std::string(ciphers::cipher(row.cipher).name);
    });
}

std::string proper_names(const std::function<bool(const analysis::KeySearch &)> &wanted) {
    return key_search_list(wanted, proper_name);
}

bool has_search(const analysis::KeySearch &row) {
    return row.search != nullptr;
}

// The one value of an option given at most once; an error when given twice.
std::string single(const std::vector<std::string> &values, std::string_view name,
                   const std::string **value) {
    *value = values.empty() ? nullptr : &values.back();
    return values.size() > 1 ? sentence(_("give option {1} only once"), {in_quotes(name)}) : "";
}

template <typename Number> std::optional<Number> whole_number(const std::string &text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The columns a UTF-8 text takes on a terminal: one a character.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// "       tainograf-cli COMMAND [...] ... [FILE]", wrapped before 80 columns.
std::string wrapped_usage(const std::string &command, std::vector<std::string> parts) {
    const std::string start = "       " + std::string(program) + " " + command;
    const std::string indent(7 + program.size() + 1, ' '); // under COMMAND
    for (const CrackOption &option : crack_options)
        parts.push_back("[" + std::string(option.name) + " " + gettext(option.value) + "]");
    parts.push_back("[" + std::string(_("FILE")) + "]");
    std::string usage, line = start;
    for (const std::string &part : parts) {
        if (columns(line) + 1 + columns(part) >= 80) {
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
            return sentence(_("option '--top' needs a whole number from 1 to 100000, not {1}"),
                            {in_quotes(*value)});
        request.top = *top;
    }
    if (auto error = single(texts.language, "--lang", &value); !error.empty())
        return error;
    if (value) {
        if (*value != "ru" && *value != "en")
            return sentence(_("option '--lang' takes ru or en, not {1}"), {in_quotes(*value)});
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
            return sentence(_("option '--time-limit' needs a number of seconds above 0 and at "
                              "most {1}, not {2}"),
                            {number_text(longest_time_limit), in_quotes(*value)});
        request.time_limit_seconds = seconds;
    }
    if (auto error = single(texts.seed, "--seed", &value); !error.empty())
        return error;
    if (value) {
        const auto seed = whole_number<std::uint64_t>(*value);
        if (!seed)
            return sentence(
                _("option '--seed' needs a whole number from 0 to 18446744073709551615, not {1}"),
                {in_quotes(*value)});
        request.seed = *seed;
    }
    request.word_lists = texts.words;
    return {};
}

std::string crack_option_names() {
    std::vector<std::string> names;
    for (const CrackOption &option : crack_options)
        names.emplace_back(option.name);
    return list_text(names);
}

std::string crack_usage() {
    // TRANSLATORS: the names of values in the usage lines.
    return wrapped_usage(std::string(_("CIPHER")) + " crack",
                         {"[--form " + std::string(_("NAME")) + "]"});
}

std::string identify_and_solve_usage() {
    return "       " + std::string(program) + " identify [--top N] [" + _("FILE") + "]\n" +
           wrapped_usage("solve", {"[--cipher " + std::string(_("NAME")) + "]"});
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
    const auto count_without = static_cast<unsigned long>(std::count_if(
        analysis::all_key_searches().begin(), analysis::all_key_searches().end(), without_search));
    // TRANSLATORS: {1} and {2} are lists of the ciphers' command-line names.
    return sentence(plural("Options of crack (for {1}; {2} has no key):\n",
                           "Options of crack (for {1}; {2} have no key):\n", count_without),
                    {command_names(has_search), command_names(without_search)}) +
           // TRANSLATORS: {1}, {2}: lists of the ciphers' inventors ("Playfair and
           // Polybius"); {3}, {4}: numbers of seconds; keep the options' columns.
           sentence(_("  --top N             print the N best keys, best first, one "
                      "'KEY<TAB>LIKENESS'\n"
                      "                      line each: how well the key's decryption reads as "
                      "its\n"
                      "                      language, in percent (50 and more: credible)\n"
                      "  --lang ru|en        the message's language (default: judged from the "
                      "text)\n"
                      "  --words FILE        also try the words of FILE, one a line, as code "
                      "words\n"
                      "                      ({1}); may be given more than once\n"
                      "  --time-limit SECONDS  how long the {2} searches may run\n"
                      "                      (default {3}, at most {4})\n"
                      "  --seed N            the search's random seed: the same seed repeats a "
                      "search\n"
                      "                      exactly (default: a fixed seed)\n"),
                    {proper_names(reads_word_lists), proper_names(time_limited),
                     std::string(seconds), number_text(longest_time_limit)}) +
           sentence(_("crack reads at most {1} of cipher text; a longer input is refused.\n"),
                    {size_text(crack_input_limit)});
}

} // namespace cli

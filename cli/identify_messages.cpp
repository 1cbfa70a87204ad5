// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/identify_messages.h"

#include "cli/crack_messages.h"

#include "analysis/reading.h"
#include "ciphers/catalogue.h"
#include "ciphers/utf8.h"

#include <cstdio>

namespace cli {
namespace {

using analysis::Reason;
using analysis::Sign;

std::string language_name(analysis::Language language) {
    return language == analysis::Language::russian ? "Russian" : "English";
}

// A reading that is credible reads as its language.
bool reads(const Reason &reason) {
    return reason.percent >= analysis::credible_percent;
}

std::string in_brackets(double percent) {
    return " (" + likeness_percent_text(percent) + ")";
}

std::string reads_as(const Reason &reason, const std::string &how = "") {
    return "reads as " + language_name(reason.language) + how + in_brackets(reason.percent);
}

std::string count_of(std::size_t number, const std::string &one, const std::string &many) {
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

std::string character_name(char32_t c) {
    if (c == U' ')
        return "the space";
    if (c == U'\t')
        return "the tab";
    return "«" + ciphers::encoded(std::u32string(1, c)) + "»";
}

std::string characters(const Reason &reason) {
    const std::string kind =
        reason.speaks_for ? "characters as it writes them" : "characters it seldom writes";
    return reason.character == 0 ? kind : kind + ", such as " + character_name(reason.character);
}

// A coincidence this far from flat to a language's reads as flat.
constexpr double flat_below = 40;

std::string letter_profile(const Reason &reason) {
    if (reason.percent >= flat_below)
        return "uneven letter profile, as a language has";
    return reason.number == 0 ? "flat letter profile, no period"
                              : "flat letter profile, period " + std::to_string(reason.number);
}

std::string grid_pairs(const Reason &reason) {
    if (reason.odd)
        return "odd count of grid characters";
    if (reason.number > 0)
        return count_of(reason.number, "pair", "pairs") + " of two equal grid characters";
    return "even count of grid characters, no pair of two equal ones";
}

} // namespace

std::string origin_name(analysis::Origin origin) {
    if (const auto cipher = analysis::cipher_of(origin))
        return std::string(ciphers::cipher(*cipher).name);
    return origin == analysis::Origin::plain ? "plain" : "unknown";
}

std::string reason_text(const Reason &reason) {
    switch (reason.sign) {
    case Sign::reading:
        return reads(reason) ? reads_as(reason)
                             : "does not read as Russian or English" + in_brackets(reason.percent);
    case Sign::caesar_reading:
        if (reason.number == 0)
            return "no Caesar shift reads";
        return reads(reason) ? "shift " + std::to_string(reason.number) + " " + reads_as(reason)
                             : "no Caesar shift reads" + in_brackets(reason.percent);
    case Sign::atbash_reading:
        return reads(reason) ? reads_as(reason, " mirrored")
                             : "does not read mirrored" + in_brackets(reason.percent);
    case Sign::vigenere_reading:
        if (reason.number == 0)
            return "no Vigenère key reads";
        return reads(reason) ? "a key of " + count_of(reason.number, "letter", "letters") + " " +
                                   reads_as(reason)
                             : "no Vigenère key reads" + in_brackets(reason.percent);
    case Sign::letter_profile:
        return letter_profile(reason);
    case Sign::numero:
        return reason.number > 0 ? "№ in place of spaces" : "no № in place of spaces";
    case Sign::capitals:
        if (reason.all)
            return "every letter a capital";
        if (reason.number == 0)
            return "no capitals";
        return reason.speaks_for ? "capitals kept in place" : "capitals, which it never writes";
    case Sign::line_breaks:
        if (reason.number == 0)
            return "no line breaks";
        return reason.speaks_for ? "line breaks kept in place"
                                 : "line breaks, which it writes as spaces";
    case Sign::characters:
        return characters(reason);
    case Sign::grid_pairs:
        return grid_pairs(reason);
    case Sign::square_halves:
        return reason.percent >= 20 ? "first half repeats more than the second"
                                    : "both halves repeat alike";
    }
    return "";
}

std::string probability_text(double probability) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100 * probability);
    return text;
}

} // namespace cli

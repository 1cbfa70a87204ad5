// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/crack_messages.h"

#include "ciphers/utf8.h"

#include <cstdio>
#include <initializer_list>

namespace cli {
namespace {

using analysis::CrackFailure;
using analysis::CrackReason;
using analysis::KeySearch;
using analysis::Language;

std::string language_name(Language language) {
    return language == Language::russian ? "Russian" : "English";
}

std::string languages_text(const std::vector<Language> &languages) {
    std::string text;
    for (Language language : languages)
        text += (text.empty() ? "" : " or ") + language_name(language);
    return text;
}

} // namespace

std::string likeness_percent_text(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %%", percent);
    return text;
}

namespace {

// The pattern with {1}, {2}, ... replaced by the values: each message is one
// whole sentence, so that a translation can move its parts.
std::string sentence(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}') {
            text += *(values.begin() + (pattern[at + 1] - '1'));
            at += 2;
        } else {
            text += c;
        }
    }
    return text;
}

// "1 letter", "40 letters", "1 character", "57 characters".
std::string count_text(std::size_t count, analysis::CountUnit unit) {
    const bool letters = unit == analysis::CountUnit::letters;
    return std::to_string(count) + (letters ? " letter" : " character") + (count == 1 ? "" : "s");
}

std::string too_short(const KeySearch &row, const CrackFailure &failure) {
    const std::string have = std::to_string(failure.have), need = std::to_string(failure.need);
    if (failure.unit == analysis::CountUnit::letters)
        return sentence("the text is too short: at least {1} letters are needed, it has {2}",
                        {need, have});
    return sentence("the cipher text is too short to find a key: it has {1} of the {2} grid, and "
                    "at least {3} are needed",
                    {count_text(failure.have, failure.unit), std::string(row.name), need});
}

std::string too_short_for_unlisted_key(const KeySearch &row, const CrackFailure &failure) {
    const std::string have = std::to_string(failure.have), need = std::to_string(failure.need);
    if (failure.unit == analysis::CountUnit::letters)
        return sentence("no word of the lists is the key, and the text is too short for any "
                        "other: at least {1} letters are needed, it has {2}",
                        {need, have});
    return sentence("no word of the lists is the key, and the cipher text is too short to find a "
                    "key that is not a listed word: it has {1} of the {2} grid, and at least {3} "
                    "are needed",
                    {count_text(failure.have, failure.unit), std::string(row.name), need});
}

std::string not_this_alphabet(const KeySearch &row, const CrackFailure &failure,
                              bool language_named) {
    const Language language = failure.languages.front();
    if (language_named)
        return sentence(language == Language::english
                            ? "{1}'s grid has no Latin letters, so an English text's letters are "
                              "not enciphered and there is too little to find a key from"
                            : "{1}'s grid has no Russian letters, so a Russian text's letters are "
                              "not enciphered and there is too little to find a key from",
                        {std::string(row.name)});
    return sentence(language == Language::english
                        ? "the text is English: {1}'s grid has no Latin letters, so its letters "
                          "were not enciphered and there is too little to find a key from"
                        : "the text is Russian: {1}'s grid has no Russian letters, so its letters "
                          "were not enciphered and there is too little to find a key from",
                    {std::string(row.name)});
}

// How much more text would help, when the failure says.
std::string more_text(const KeySearch &row, const CrackFailure &failure) {
    const std::string have = count_text(failure.have, failure.unit);
    const std::string need = count_text(failure.need, failure.unit);
    const bool grid = failure.unit == analysis::CountUnit::grid_characters;
    if (failure.need == 0)
        return row.time_limited ? "a longer cipher text or time limit may help"
                                : sentence("the text may be too short, or not {1} cipher text",
                                           {std::string(row.name)});
    if (failure.have >= failure.need)
        return sentence(row.time_limited
                            ? "a longer time limit may help; a longer text would hardly help, and "
                              "this may not be {1} cipher text"
                            : "a longer text would hardly help: this may not be {1} cipher text",
                        {std::string(row.name)});
    return sentence(grid ? (row.time_limited
                                ? "a cipher text of about {1} of the {3} grid (it has {2}), or a "
                                  "longer time limit, would help"
                                : "a cipher text of about {1} of the {3} grid would help (it has "
                                  "{2})")
                         : "a cipher text of about {1} would help (it has {2})",
                    {need, have, std::string(row.name)});
}

std::string not_credible(const KeySearch &row, const CrackFailure &failure) {
    const std::string languages = languages_text(failure.languages);
    if (row.time_limited)
        return sentence("no key found whose decryption reads as {1}; {2}",
                        {languages, more_text(row, failure)});
    return sentence("no {1} key gives a text that reads as {2}; {3}",
                    {std::string(row.name), languages, more_text(row, failure)});
}

std::string cancelled(const KeySearch &row, const CrackFailure &failure) {
    if (failure.annealing_runs)
        return "the search was stopped before a key was found";
    return row.time_limited ? "the search was stopped" : "the search was cancelled";
}

std::string best_key_met(const KeySearch &row, const CrackFailure &failure) {
    const analysis::KeyMet &best = *failure.best;
    return sentence(row.unit == analysis::CountUnit::grid_characters
                        ? "the best grid found, key «{1}», reads as {2} only to {3} ({4} needed)"
                        : "the best key found, «{1}», reads as {2} only to {3} ({4} needed)",
                    {ciphers::encoded(best.key), language_name(best.language),
                     likeness_percent_text(best.likeness_percent),
                     likeness_percent_text(failure.likeness_needed)});
}

} // namespace

std::string english_list(const std::vector<std::string> &items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

std::string key_search_list(const std::function<bool(const KeySearch &)> &wanted,
                            const std::function<std::string(const KeySearch &)> &name) {
    std::vector<std::string> names;
    for (const KeySearch &row : analysis::all_key_searches())
        if (wanted(row))
            names.push_back(name(row));
    return english_list(names);
}

std::vector<std::string> crack_notes(ciphers::CipherId cipher,
                                     const analysis::CrackReport &report) {
    const KeySearch &row = analysis::key_search(cipher);
    std::vector<std::string> notes;
    for (const analysis::CrackNote &note : report.notes) {
        switch (note.kind) {
        case analysis::CrackNoteKind::word_list_missing:
            notes.push_back(
                sentence("word list {1} is missing; searching without it", {note.path}));
            break;
        case analysis::CrackNoteKind::word_lists_unused:
            notes.push_back(sentence(
                "word lists are not used to break {1}, only {2}",
                {std::string(row.name),
                 key_search_list([](const KeySearch &r) { return r.reads_word_lists; },
                                 [](const KeySearch &r) { return std::string(r.name); })}));
            break;
        case analysis::CrackNoteKind::ended_by_time_limit:
            notes.push_back(note.annealing_runs == 0
                                ? "the time limit ended the search before every word of the "
                                  "lists was tried; a longer time limit may give other keys"
                                : sentence("the time limit ended the search after {1} annealing "
                                           "runs; another run may give other keys",
                                           {std::to_string(note.annealing_runs)}));
            break;
        case analysis::CrackNoteKind::capitals_lowered:
            notes.push_back("the cipher text's capitals were taken as lower-case letters: the "
                            "key decrypts the lower-cased text");
            break;
        case analysis::CrackNoteKind::ended_by_stop:
            notes.push_back(sentence("the search was stopped after {1} annealing runs; another "
                                     "run may give other keys",
                                     {std::to_string(note.annealing_runs)}));
            break;
        case analysis::CrackNoteKind::word_forms_missing:
            notes.push_back(sentence("the word forms of {1} could not be made (is unmunch, of "
                                     "hunspell-tools, installed?); searching its stems alone",
                                     {note.path}));
            break;
        }
    }
    const std::optional<CrackFailure> &failure = report.failure;
    if (failure && failure->best &&
        (failure->reason == CrackReason::no_credible_key ||
         failure->reason == CrackReason::time_limit))
        notes.push_back(best_key_met(row, *failure));
    return notes;
}

std::string crack_failure(ciphers::CipherId cipher, const CrackFailure &failure,
                          bool language_named) {
    const KeySearch &row = analysis::key_search(cipher);
    switch (failure.reason) {
    case CrackReason::too_short:
        return too_short(row, failure);
    case CrackReason::too_short_for_unlisted_key:
        return too_short_for_unlisted_key(row, failure);
    case CrackReason::not_this_alphabet:
        return not_this_alphabet(row, failure, language_named);
    case CrackReason::odd_count:
        return sentence("not a {1} cipher text: its grid characters are odd in number",
                        {std::string(row.name)});
    case CrackReason::no_credible_key:
    case CrackReason::time_limit:
        return not_credible(row, failure);
    case CrackReason::cancelled:
        return cancelled(row, failure);
    case CrackReason::not_encrypted:
        return sentence("the text already reads as {1}: it does not look encrypted",
                        {languages_text(failure.languages)});
    case CrackReason::out_of_resources:
        return "the search ran out of memory";
    }
    return "no key found";
}

} // namespace cli

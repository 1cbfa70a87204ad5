// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/shift_streams.h"

#include "analysis/language_model.h"

#include <utility>

namespace analysis::shift_streams {
namespace {

void add_separator(LetterStream &stream, std::uint8_t space) {
    if (stream.symbols.empty() || stream.symbols.back() != space) {
        stream.symbols.push_back(space);
        stream.place.push_back(-1);
    }
}

void add_letter(LetterStream &stream, int index, int place) {
    stream.symbols.push_back(static_cast<std::uint8_t>(index));
    stream.place.push_back(place);
    ++stream.letters;
}

} // namespace

std::optional<CrackReport> refusal_if_too_short(std::size_t letters, std::size_t needed) {
    if (letters >= needed)
        return std::nullopt;
    CrackFailure failure{.reason = CrackReason::too_short,
                         .have = letters,
                         .need = needed,
                         .unit = CountUnit::letters};
    return CrackReport{{}, std::move(failure), {}};
}

CrackReport not_credible(const Reading &best, std::u32string best_key) {
    CrackFailure failure{
        .reason = CrackReason::no_credible_key,
        .languages = {Language::russian, Language::english},
        .likeness_needed = credible_percent,
        .best = KeyMet{std::move(best_key), best.language, best.likeness, best.likeness_percent}};
    return {{}, std::move(failure), {}};
}

std::size_t quadgram_count(const LetterStream &stream) {
    return stream.letters == 0 || stream.symbols.size() < 4 ? 0 : stream.symbols.size() - 3;
}

LetterStreams::LetterStreams()
    : ru_space_(static_cast<std::uint8_t>(language_model(Language::russian).space())),
      en_space_(static_cast<std::uint8_t>(language_model(Language::english).space())) {
    add_other();
}

void LetterStreams::add_russian(int index, int place) {
    add_letter(ru_, index, place);
    add_separator(en_, en_space_);
}

void LetterStreams::add_latin(int index, int place) {
    add_letter(en_, index, place);
    add_separator(ru_, ru_space_);
}

void LetterStreams::add_other() {
    add_separator(ru_, ru_space_);
    add_separator(en_, en_space_);
}

void LetterStreams::finish() {
    add_other();
}

} // namespace analysis::shift_streams

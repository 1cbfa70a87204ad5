#include "analysis/shift_streams.h"

namespace analysis::shift_streams {

// The Russian and Latin letter index of a character, in either case, or -1.
int russian_index(char32_t c) {
    if (c >= U'а' && c <= U'я')
        c -= U'а' - U'А';
    if (c == U'Ё')
        return 6;
    if (c >= U'А' && c <= U'Е')
        return static_cast<int>(c - U'А');
    if (c >= U'Ж' && c <= U'Я')
        return static_cast<int>(c - U'Ж') + 7;
    if (c == U'ё')
        return 6;
    return -1;
}

int latin_index(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return static_cast<int>(c - U'a');
    if (c >= U'A' && c <= U'Z')
        return static_cast<int>(c - U'A');
    return -1;
}

std::string too_short(std::size_t needed, std::size_t has) {
    return "the text is too short: at least " + std::to_string(needed) +
           " letters are needed, it has " + std::to_string(has);
}

std::string not_credible(std::string_view cipher) {
    return "no " + std::string(cipher) +
           " key gives a text that reads as Russian or English; the text may be too short, or "
           "not " +
           std::string(cipher) + " cipher text";
}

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

double likeness(const LanguageModel &model, double score, std::size_t quadgrams) {
    if (quadgrams == 0)
        return 0;
    return (score / static_cast<double>(quadgrams) - model.mean_quadgram_of_noise()) /
           (model.mean_quadgram_of_text() - model.mean_quadgram_of_noise());
}

std::size_t quadgram_count(const LetterStream &stream) {
    return stream.letters == 0 || stream.symbols.size() < 4 ? 0 : stream.symbols.size() - 3;
}

} // namespace analysis::shift_streams

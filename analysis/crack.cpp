#include "analysis/crack.h"

#include "analysis/grid_search.h"
#include "analysis/shift_crack.h"

#include <stdexcept>
#include <string>

namespace analysis {

namespace {

// Caesar and Vigenère need no word lists: say so when some were given.
CrackReport with_word_list_note(CrackReport report, const CrackOptions &options,
                                std::string_view cipher) {
    if (!options.extra_word_lists.empty())
        report.notes.push_back("word lists are not used to break " + std::string(cipher) +
                               ", only Playfair and Polybius");
    return report;
}

} // namespace

CrackReport crack(ciphers::CipherId cipher, std::u32string_view cipher_text,
                  const CrackOptions &options) {
    switch (cipher) {
    case ciphers::CipherId::caesar:
        return with_word_list_note(crack_caesar(cipher_text, options), options, "Caesar");
    case ciphers::CipherId::vigenere:
        return with_word_list_note(crack_vigenere(cipher_text, options), options, "Vigenère");
    case ciphers::CipherId::playfair:
        return crack_playfair(cipher_text, options);
    case ciphers::CipherId::polybius:
        return crack_polybius(cipher_text, options);
    case ciphers::CipherId::atbash:
        break;
    }
    throw std::invalid_argument("Atbash has no key to find");
}

} // namespace analysis

#include "analysis/crack.h"

#include "analysis/grid_search.h"
#include "analysis/shift_crack.h"

#include <stdexcept>

namespace analysis {

CrackReport crack(ciphers::CipherId cipher, std::u32string_view cipher_text,
                  const CrackOptions &options) {
    switch (cipher) {
    case ciphers::CipherId::caesar:
        return crack_caesar(cipher_text, options);
    case ciphers::CipherId::vigenere:
        return crack_vigenere(cipher_text, options);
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

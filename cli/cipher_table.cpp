// The table of ciphers: Atbash takes no key, so its operations are wrapped to
// the shape of the others.
#include "cli/cipher_table.h"

#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/vigenere.h"

#include <array>

namespace cli {
namespace {

constexpr std::string_view empty_message =
    "the message is empty or holds only spaces and line breaks";

const std::array<Cipher, 5> cipher_table{{
    {"caesar",
     true,
     true,
     "the shift, a whole number such as 3 or -7",
     {ciphers::encrypt_Caesar, "the shift is not a whole number"},
     {ciphers::decrypt_Caesar, "the shift is not a whole number"}},
    {"atbash",
     false,
     true,
     "takes no key",
     {[](std::u32string_view message, std::u32string_view) {
          return ciphers::encrypt_Atbash(message);
      },
      "unexpected failure"},
     {[](std::u32string_view message, std::u32string_view) {
          return ciphers::decrypt_Atbash(message);
      },
      "unexpected failure"}},
    {"vigenere",
     true,
     false,
     "a code word; only its Russian and Latin letters count",
     {ciphers::encrypt_Vigenere,
      "the message is empty or holds only spaces and line breaks, or the key has no letter"},
     {ciphers::decrypt_Vigenere, "the key has no letter"}},
    {"playfair",
     true,
     false,
     "a code word that lays out the 8x7 grid; may be empty",
     {ciphers::encrypt_Playfair, empty_message},
     {ciphers::decrypt_Playfair, "the message is empty or has an odd number of grid characters"}},
    {"polybius",
     true,
     false,
     "a code word that lays out the 9x9 square; may be empty",
     {ciphers::encrypt_Polibiy, empty_message},
     {ciphers::decrypt_Polibiy, "the message is empty or holds only line breaks"}},
}};

} // namespace

std::span<const Cipher> all_ciphers() {
    return cipher_table;
}

const Cipher *find_cipher(std::string_view name) {
    for (const Cipher &cipher : cipher_table)
        if (cipher.name == name)
            return &cipher;
    return nullptr;
}

} // namespace cli

#include "bench/engine_operations.h"

#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/text.h"
#include "ciphers/vigenere.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr std::u32string_view shift = U"7\n";
constexpr std::u32string_view code_word = U"шифровка\n";

// The goals: the one-alphabet substitutions within 3 times the baseline pass,
// the ciphers that lower-case and prepare the message within 8 times.
constexpr double substitution_goal = 3;
constexpr double preparing_goal = 8;

// clang-format off
std::optional<std::u32string> encrypt_caesar(std::u32string_view m) { return ciphers::encrypt_Caesar(m, shift); }
std::optional<std::u32string> decrypt_caesar(std::u32string_view m) { return ciphers::decrypt_Caesar(m, shift); }
std::optional<std::u32string> encrypt_atbash(std::u32string_view m) { return ciphers::encrypt_Atbash(m); }
std::optional<std::u32string> decrypt_atbash(std::u32string_view m) { return ciphers::decrypt_Atbash(m); }
std::optional<std::u32string> encrypt_vigenere(std::u32string_view m) { return ciphers::encrypt_Vigenere(m, code_word); }
std::optional<std::u32string> decrypt_vigenere(std::u32string_view m) { return ciphers::decrypt_Vigenere(m, code_word); }
std::optional<std::u32string> encrypt_playfair(std::u32string_view m) { return ciphers::encrypt_Playfair(m, code_word); }
std::optional<std::u32string> decrypt_playfair(std::u32string_view m) { return ciphers::decrypt_Playfair(m, code_word); }
std::optional<std::u32string> encrypt_polybius(std::u32string_view m) { return ciphers::encrypt_Polibiy(m, code_word); }
std::optional<std::u32string> decrypt_polybius(std::u32string_view m) { return ciphers::decrypt_Polibiy(m, code_word); }

constexpr std::array<EngineOperation, 10> operations{{
    {"encrypt_Caesar",    encrypt_caesar,   nullptr,          substitution_goal},
    {"decrypt_Caesar",    decrypt_caesar,   encrypt_caesar,   substitution_goal},
    {"encrypt_Atbash",    encrypt_atbash,   nullptr,          substitution_goal},
    {"decrypt_Atbash",    decrypt_atbash,   encrypt_atbash,   substitution_goal},
    {"encrypt_Vigenere",  encrypt_vigenere, nullptr,          preparing_goal},
    {"decrypt_Vigenere",  decrypt_vigenere, encrypt_vigenere, preparing_goal},
    {"encrypt_Playfair",  encrypt_playfair, nullptr,          preparing_goal},
    {"decrypt_Playfair",  decrypt_playfair, encrypt_playfair, preparing_goal},
    {"encrypt_Polibiy",   encrypt_polybius, nullptr,          preparing_goal},
    {"decrypt_Polibiy",   decrypt_polybius, encrypt_polybius, preparing_goal},
}};
// clang-format on

} // namespace

std::span<const EngineOperation> engine_operations() {
    return operations;
}

std::u32string operation_input(const EngineOperation &operation, std::u32string_view plain) {
    if (!operation.cipher_text_from)
        return std::u32string(plain);
    std::optional<std::u32string> cipher_text = operation.cipher_text_from(plain);
    if (!cipher_text)
        throw std::runtime_error("the encryption failed on the benchmark text");
    // Read back from a field, the cipher text ends with the field's line break.
    if (cipher_text->empty() || cipher_text->back() != ciphers::line_break)
        cipher_text->push_back(ciphers::line_break);
    return std::move(*cipher_text);
}

} // namespace bench

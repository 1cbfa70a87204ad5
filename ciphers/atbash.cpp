#include "ciphers/atbash.h"

#include "ciphers/alphabets.h"
#include "ciphers/char_table.h"

#include <algorithm>
#include <array>

namespace ciphers {
namespace {

// The eighteen symbols, in code-point order.
constexpr std::u32string_view symbols = U" !\"#$%+,-./:;=?@|№";

// Every block is mirrored: member i and member n - 1 - i replace each other.
// A mirror is its own inverse, so encryption and decryption are the same
// substitution.
struct Substitution {
    std::u32string target; // target[i] replaces the i-th member of all blocks in a row
    CharTable index_of;    // code point -> its index among all blocks in a row

    Substitution() {
        const std::array blocks{alphabets::russian_lower, alphabets::russian_upper,
                                alphabets::latin_lower,   alphabets::latin_upper,
                                alphabets::digits,        symbols};
        std::u32string source;
        for (std::u32string_view block : blocks) {
            source += block;
            target.append(block.rbegin(), block.rend());
        }
        index_of = CharTable::indexes_of(source);
    }
};

std::u32string substitute(std::u32string_view message) {
    static const Substitution substitution;
    std::u32string itog;
    itog.reserve(message.size());
    for (char32_t c : message) {
        const int index = substitution.index_of.get(c);
        itog.push_back(
            index == CharTable::absent ? c : substitution.target[static_cast<std::size_t>(index)]);
    }
    return itog;
}

} // namespace

std::optional<std::u32string> encrypt_Atbash(std::u32string_view message) {
    return substitute(message);
}

std::optional<std::u32string> decrypt_Atbash(std::u32string_view message) {
    return substitute(message);
}

} // namespace ciphers

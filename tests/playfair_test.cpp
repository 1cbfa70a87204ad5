// Playfair engine: pair rules on the 8 by 7 grid, filler letters, code words,
// set-aside characters, failures, and random round trips.
#include "ciphers/playfair.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using ciphers::decrypt_Playfair;
using ciphers::encrypt_Playfair;
using namespace std::literals;

namespace {

// Field texts: every field ends in its own line break.
std::u32string field(std::u32string_view text) {
    return std::u32string(text) + U'\n';
}

struct Case {
    std::u32string_view message;
    std::optional<std::u32string> result;
    std::u32string_view key = U"";
};

// Results derived by hand from the grid without a code word:
//   а б в г д е ж з / и й к л м н о п / р с т у ф х ц ч / ш щ ъ ы ь э ю я /
//   0 1 2 3 4 5 6 7 / 8 9 ␠ ! " # $ % / & + , - . : ; ?
const Case encryption_cases[] = {
    // One pair per rule, every row and every pair of rows.
    {U"аш", U"и0"}, // column
    {U"дз", U"еа"}, // row, wrapping
    {U"пр", U"ич"}, // rectangle
    {U"я0", U"ш7"},
    {U"07", U"10"},
    {U"р7", U"ч0"},
    {U"9а", U"8б"},
    {U"!?", U"%-"}, // the symbol rows, in code-point order
    {U"&?", U"+&"},
    {U"в8", U"а "}, // a cipher text may end in the space
    // Filler letters.
    {U"абв", U"бвзъ"},
    {U"аа", U"зшшз"},
    {U"мая", U"ид7777"},
    {U"яя", U"7777"},
    {U"аяяб", U"зшщз"},
    {U"абба", U"бввб"},
    {U"ааб", U"зшшззщ"},
    // Capitals, trailing spaces and line breaks; a line break inside is a space.
    {U"АБ", U"бв"},
    {U"аб   ", U"бв"},
    {U"аб\n\n", U"бв"},
    {U"а\nб", U"в8зщ"},
    // Set-aside characters stand beside the cipher of their own neighbours,
    // after the filler letters that split a pair before them.
    {U"аQб", U"бqв"},
    {U"ёлка", U"ёмлзш"},
    {U"а^б", U"б^в"},
    {U"аб^вг^де", U"бв^гд^еж"},
    {U"аа^б", U"зшшз^зщ"},
    {U"а^а", U"зшш^з"},
    {U"абв^", U"бвз^ъ"},
    {U"^", U"^"},
    {U"^а^б^", U"^б^в^"},
    // Only spaces and line breaks: nothing to encrypt.
    {U"", std::nullopt},
    {U"   ", std::nullopt},
    {U" \n \n", std::nullopt},
};

const Case decryption_cases[] = {
    {U"и0", U"аш"},
    {U"еа", U"дз"},
    {U"ич", U"пр"},
    {U"ш7", U"я0"},
    {U"10", U"07"},
    {U"ч0", U"р7"},
    {U"8б", U"9а"},
    {U"%-", U"!?"},
    {U"+&", U"&?"},
    {U"а ", U"в8"}, // a trailing space is cipher text
    {U"  ", U"22"},
    // Every "яя" is deleted, the message's own included.
    {U"бвзъ", U"абвя"},
    {U"зшшз", U"аа"},
    {U"ид7777", U"ма"},
    {U"7777", U""},
    {U"зшщз", U"аб"},
    {U"в8зщ", U"а бя"},
    {U"бqв", U"аqб"},
    {U"ёмлзш", U"ёлкая"},
    {U"б^в", U"а^б"},
    {U"бв^гд^еж", U"аб^вг^де"},
    {U"зшшз^зщ", U"аа^бя"},
    {U"зшш^з", U"а^а"},
    {U"бвз^ъ", U"абв^я"},
    {U"^", U"^"},
    {U"БВ\n\n", U"аб"},
    // An odd number of grid characters; set-aside characters do not count.
    {U"абв", std::nullopt},
    {U"а^бв", std::nullopt},
    {U" ", std::nullopt},
    {U"\n", std::nullopt},
    {U"", std::nullopt},
};

// With the code word «ключ» the grid starts
//   к л ю ч а б в г / д е ж з и й м н / о п р с т у ф х / ц ш щ ъ ы ь э я
// and only grid characters of the code word count.
const Case code_word_cases[] = {
    {U"какдмя", U"лбдонэ", U"ключ"},    {U"какдмя", U"лбдонэ", U"КЛЮЧ"},
    {U"какдмя", U"лбдонэ", U"кклюючч"}, {U"какдмя", U"лбдонэ", U"клQю\nёч"},
    {U"какдмя", U"ивмвпь", U""},        {U"какдмя", U"ивмвпь", U"Ёq\n\t"},
};

TEST(Playfair, Encrypts) {
    for (const auto &c : encryption_cases)
        EXPECT_EQ(encrypt_Playfair(field(c.message), field(c.key)), c.result)
            << "message of " << c.message.size();
}

TEST(Playfair, Decrypts) {
    for (const auto &c : decryption_cases)
        EXPECT_EQ(decrypt_Playfair(field(c.message), field(c.key)), c.result)
            << "message of " << c.message.size();
}

TEST(Playfair, CodeWordLaysOutTheGrid) {
    for (const auto &c : code_word_cases) {
        EXPECT_EQ(encrypt_Playfair(field(c.message), field(c.key)), c.result);
        EXPECT_EQ(decrypt_Playfair(field(*c.result), field(c.key)), c.message);
    }
}

// Characters outside the grid, whatever they are, come back lower-cased at
// their places: «аб» encrypts to «бв».
TEST(Playfair, SetsAsideWhatTheGridLacks) {
    const std::u32string not_scalar_values{char32_t{0xD800}, char32_t{0x110000}};
    struct Odd {
        std::u32string_view in, out;
    };
    const Odd odd[] = {
        {U"Q", U"q"},
        {U"Ё", U"ё"},
        {U"ё", U"ё"},
        {U"\t", U"\t"},
        {U"\u00A0", U"\u00A0"},
        {U"\u0301", U"\u0301"},
        {U"😀", U"😀"},
        {U"עב", U"עב"},
        {U"\0"sv, U"\0"sv},
        {U"\r", U"\r"},
        {U"İ", U"i\u0307"},
        {U"^~*", U"^~*"},
        {not_scalar_values, not_scalar_values},
    };
    for (const auto &c : odd) {
        const std::u32string message = U"а" + std::u32string(c.in) + U"б";
        const std::u32string cipher_text = U"б" + std::u32string(c.out) + U"в";
        EXPECT_EQ(encrypt_Playfair(field(message), U"\n"), cipher_text);
        EXPECT_EQ(decrypt_Playfair(field(cipher_text), U"\n"), U"а" + std::u32string(c.out) + U"б");
    }
}

struct PoolEntry {
    char32_t typed, prepared;
    bool in_grid;
};

std::vector<PoolEntry> round_trip_pool() {
    std::vector<PoolEntry> pool;
    // The grid without the filler letter, and capitals of its letters.
    for (char32_t c : U"абвгдежзийклмнопрстуфхцчшщъыьэю0123456789 !\"#$%&+,-.:;?"sv)
        pool.push_back({c, c, true});
    for (char32_t c : U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮ"sv)
        pool.push_back({c, c + 0x20, true});
    pool.push_back({U'\n', U' ', true});
    // Characters the grid lacks.
    for (char32_t c : U"qz^~*ёé\t\u00A0\u0301😀ע\0"sv)
        pool.push_back({c, c, false});
    pool.push_back({U'Q', U'q', false});
    pool.push_back({U'Ё', U'ё', false});
    pool.push_back({char32_t{0xD800}, char32_t{0xD800}, false});
    return pool;
}

// Decryption gives back the prepared message, with the filler letter when its
// number of grid characters is odd, for messages without "я".
TEST(Playfair, RandomRoundTrips) {
    const std::vector<PoolEntry> pool = round_trip_pool();
    std::mt19937 random(15122026);
    for (int round = 0; round < 2000; ++round) {
        std::u32string message, prepared, key;
        std::size_t in_grid = 0, trailing_space_run = 0;
        const std::size_t length = random() % 30;
        for (std::size_t i = 0; i < length; ++i) {
            const PoolEntry &entry = pool[random() % pool.size()];
            message += entry.typed;
            prepared += entry.prepared;
            in_grid += entry.in_grid ? 1 : 0;
            trailing_space_run = entry.prepared == U' ' ? trailing_space_run + 1 : 0;
        }
        for (std::size_t i = random() % 8; i > 0; --i)
            key += pool[random() % pool.size()].typed;
        // Trailing spaces (line breaks among them) are trimmed before encryption.
        prepared.resize(prepared.size() - trailing_space_run);
        in_grid -= trailing_space_run;

        const auto cipher_text = encrypt_Playfair(field(message), field(key));
        if (prepared.empty()) {
            EXPECT_FALSE(cipher_text.has_value());
            continue;
        }
        ASSERT_TRUE(cipher_text.has_value());
        const std::u32string expected = in_grid % 2 == 0 ? prepared : prepared + U"я";
        EXPECT_EQ(decrypt_Playfair(field(*cipher_text), field(key)), expected) << "round " << round;
    }
}

} // namespace

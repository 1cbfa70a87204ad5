// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two grid ciphers over one table of rows, one per cipher: Playfair's pair
// rules on the 8 by 7 grid and its filler letters, Polybius's coordinate
// transposition on the 9 by 9 square and its look-alike letters; for both,
// code words, set-aside characters, failures, and random round trips.
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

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

// A character the grid lacks, as typed and as it comes back (lower-cased).
struct Odd {
    std::u32string_view in, out;
};

struct PoolEntry {
    char32_t typed, prepared;
    bool in_grid;
};

// Results derived by hand from the grid without a code word:
//   а б в г д е ж з / и й к л м н о п / р с т у ф х ц ч / ш щ ъ ы ь э ю я /
//   0 1 2 3 4 5 6 7 / 8 9 ␠ ! " # $ % / & + , - . : ; ?
const Case playfair_encryption_cases[] = {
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

const Case playfair_decryption_cases[] = {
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
const Case playfair_code_word_cases[] = {
    {U"какдмя", U"лбдонэ", U"ключ"},    {U"какдмя", U"лбдонэ", U"КЛЮЧ"},
    {U"какдмя", U"лбдонэ", U"кклюючч"}, {U"какдмя", U"лбдонэ", U"клQю\nёч"},
    {U"какдмя", U"ивмвпь", U""},        {U"какдмя", U"ивмвпь", U"Ёq\n\t"},
};

// Results derived by hand from the square without a code word: cells 0-31
// are «а» to «я» without «ё», 32-50 «bdfghijklmnqrstuvwz», 51-70 the symbols
// « !"%&()+,-./:;=?@[\]» and 71-80 the digits; cell n has row n / 9 and
// column n % 9.
const Case polybius_encryption_cases[] = {
    {U"карта", U"йлбза"},
    {U"Собака", U"кай6йй"},
    {U"мама", U"ййыы"},
    {U"экзамен", U"ьайлргw"},
    {U"ж", U"ж"},
    {U"аб", U"аб"},
    {U"?@", U"]я"}, // the symbols, in code-point order
    {U"(/", U"-ъ"},
    {U"z-", U"  "}, // a cipher text may be spaces
    // Look-alike Latin letters and «ё» become Russian letters.
    {U"oca", U"ке1"},
    {U"OCA", U"ке1"},
    {U"оса", U"ке1"},
    {U"ёлка", U"бйuй"},
    // Trailing spaces and line breaks go; a line break inside is a space.
    {U"мир   ", U"йм8"},
    {U"мир\n\n", U"йм8"},
    {U"а\nб", U"еа&"},
    {U"а б", U"еа&"},
    // Every set-aside character comes back at its place.
    {U"ко^т", U"ку^s"},
    {U"^кот", U"^куs"},
    {U"кот^", U"куs^"},
    {U"к^^от", U"к^^уs"},
    {U"к^о^^т^", U"к^у^^s^"},
    {U"^^", U"^^"},
    // Only spaces and line breaks: nothing to encrypt.
    {U"", std::nullopt},
    {U"   ", std::nullopt},
    {U"\n \n", std::nullopt},
};

const Case polybius_decryption_cases[] = {
    {U"йлбза", U"карта"},     {U"кай6йй", U"собака"}, {U"ййыы", U"мама"},
    {U"ьайлргw", U"экзамен"}, {U"ж", U"ж"},           {U"]я", U"?@"},
    {U"-ъ", U"(/"},           {U"  ", U"z-"},   // trailing spaces are cipher text
    {U"ке1", U"оса"},         {U"кe1", U"оса"}, // with a Latin «e»
    {U"КЕ1\n\n", U"оса"},     {U"бйuй", U"елка"},     {U"еа&", U"а б"},
    {U"ку^s", U"ко^т"},       {U"куs^", U"кот^"},     {U"к^^уs", U"к^^от"},
    {U"^^", U"^^"},           {U"\n", std::nullopt},  {U"", std::nullopt},
};

// With the code word «код» the square starts «кодабвгежзийлмнпрстуфхцчшщъыьэюя».
const Case polybius_code_word_cases[] = {
    {U"аб", U"кя", U"код"},    {U"аб", U"кя", U"КОД"},
    {U"аб", U"кя", U"кодкод"}, {U"аб", U"кя", U"кOд"}, // a Latin «O»
    {U"аб", U"кя", U"к#о\nд"}, {U"аб", U"аб", U"#~\t"},
};

std::vector<PoolEntry> playfair_pool() {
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

std::vector<PoolEntry> polybius_pool() {
    std::vector<PoolEntry> pool;
    const std::u32string_view square =
        U"абвгдежзийклмнопрстуфхцчшщъыьэюяbdfghijklmnqrstuvwz !\"%&()+,-./:;=?@[\\]0123456789";
    for (char32_t c : square)
        pool.push_back({c, c, true});
    for (char32_t c : U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"sv)
        pool.push_back({c, c + 0x20, true});
    for (char32_t c : U"BDQZ"sv)
        pool.push_back({c, c + 0x20, true});
    const std::u32string_view look_alikes = U"aceopxyACEOPXYёЁ", russian = U"асеорхуасеорхуее";
    for (std::size_t i = 0; i < look_alikes.size(); ++i)
        pool.push_back({look_alikes[i], russian[i], true});
    pool.push_back({U'\n', U' ', true});
    // Characters the square lacks.
    for (char32_t c : U"^~*#\t\u00A0\u0301😀ע\0"sv)
        pool.push_back({c, c, false});
    pool.push_back({U'Ω', U'ω', false});
    pool.push_back({char32_t{0xD800}, char32_t{0xD800}, false});
    pool.push_back({char32_t{0x0100'0430}, char32_t{0x0100'0430}, false});
    return pool;
}

// Characters outside the grid, whatever they are, come back lower-cased at
// their places.
constexpr char32_t playfair_not_scalar_values[] = {0xD800, 0x110000};
const Odd playfair_odd[] = {
    {U"Q", U"q"},           {U"Ё", U"ё"},
    {U"ё", U"ё"},           {U"\t", U"\t"},
    {U"\u00A0", U"\u00A0"}, {U"\u0301", U"\u0301"},
    {U"😀", U"😀"},           {U"עב", U"עב"},
    {U"\0"sv, U"\0"sv},     {U"İ", U"i\u0307"},
    {U"^~*", U"^~*"},       {{playfair_not_scalar_values, 2}, {playfair_not_scalar_values, 2}},
};

// The last one's low bits are «а», which the square holds.
constexpr char32_t polybius_not_scalar_values[] = {0xD800, 0x110000, 0x0100'0430};
const Odd polybius_odd[] = {
    {U"Ω", U"ω"},
    {U"\t", U"\t"},
    {U"\u00A0", U"\u00A0"},
    {U"\u0301", U"\u0301"},
    {U"😀", U"😀"},
    {U"עב", U"עב"},
    {U"\0"sv, U"\0"sv},
    {U"^#*~", U"^#*~"},
    {{polybius_not_scalar_values, 3}, {polybius_not_scalar_values, 3}},
};

using Operation = std::optional<std::u32string> (*)(std::u32string_view, std::u32string_view);

struct GridCipher {
    const char *name;
    Operation encrypt, decrypt;
    std::span<const Case> encryption_cases, decryption_cases, code_word_cases;
    // A set-aside character between these comes back between their cipher.
    std::u32string_view before, after, cipher_before, cipher_after;
    std::span<const Odd> odd;
    std::vector<PoolEntry> (*round_trip_pool)();
    unsigned seed;
    // Decryption gives back the prepared message, with the filler letter when
    // its number of grid characters is odd (Playfair, for messages without
    // "я"), exactly otherwise.
    std::optional<char32_t> filler;
};

const GridCipher grid_ciphers[] = {
    {.name = "Playfair",
     .encrypt = ciphers::encrypt_Playfair,
     .decrypt = ciphers::decrypt_Playfair,
     .encryption_cases = playfair_encryption_cases,
     .decryption_cases = playfair_decryption_cases,
     .code_word_cases = playfair_code_word_cases,
     .before = U"а",
     .after = U"б",
     .cipher_before = U"б",
     .cipher_after = U"в",
     .odd = playfair_odd,
     .round_trip_pool = playfair_pool,
     .seed = 15122026,
     .filler = U'я'},
    {.name = "Polybius",
     .encrypt = ciphers::encrypt_Polibiy,
     .decrypt = ciphers::decrypt_Polibiy,
     .encryption_cases = polybius_encryption_cases,
     .decryption_cases = polybius_decryption_cases,
     .code_word_cases = polybius_code_word_cases,
     .before = U"к",
     .after = U"от",
     .cipher_before = U"к",
     .cipher_after = U"уs",
     .odd = polybius_odd,
     .round_trip_pool = polybius_pool,
     .seed = 20261215,
     .filler = std::nullopt},
};

// Test listings and failures name a row by its cipher.
void PrintTo(const GridCipher &cipher, std::ostream *out) {
    *out << cipher.name;
}

class GridCipherTest : public testing::TestWithParam<GridCipher> {};

// Names the table and the case a failure comes from.
std::string case_name(std::string_view table, std::size_t index, std::u32string_view message) {
    return std::string(table) + " case " + std::to_string(index) + ", message " +
           testing::PrintToString(std::u32string(message));
}

TEST_P(GridCipherTest, Encrypts) {
    const GridCipher &cipher = GetParam();
    for (std::size_t i = 0; i < cipher.encryption_cases.size(); ++i) {
        const Case &c = cipher.encryption_cases[i];
        EXPECT_EQ(cipher.encrypt(field(c.message), field(c.key)), c.result)
            << case_name("encryption", i, c.message);
    }
}

TEST_P(GridCipherTest, Decrypts) {
    const GridCipher &cipher = GetParam();
    for (std::size_t i = 0; i < cipher.decryption_cases.size(); ++i) {
        const Case &c = cipher.decryption_cases[i];
        EXPECT_EQ(cipher.decrypt(field(c.message), field(c.key)), c.result)
            << case_name("decryption", i, c.message);
    }
}

TEST_P(GridCipherTest, CodeWordLaysOutTheGrid) {
    const GridCipher &cipher = GetParam();
    for (std::size_t i = 0; i < cipher.code_word_cases.size(); ++i) {
        const Case &c = cipher.code_word_cases[i];
        SCOPED_TRACE(case_name("code word", i, c.key));
        EXPECT_EQ(cipher.encrypt(field(c.message), field(c.key)), c.result);
        EXPECT_EQ(cipher.decrypt(field(*c.result), field(c.key)), c.message);
    }
}

// A carriage return, bare or before a line break, breaks a line as a line
// break does: a space in the grid, not a character set aside.
TEST_P(GridCipherTest, CarriageReturnsAreLineBreaks) {
    const GridCipher &cipher = GetParam();
    const std::u32string key = U"ключ\n";
    EXPECT_EQ(cipher.encrypt(U"шифр\rключ\r\nтекст\r\n", key),
              cipher.encrypt(U"шифр\nключ\n\nтекст\n", key));
    const std::optional<std::u32string> cipher_text = cipher.encrypt(U"шифр ключ текст\n", key);
    ASSERT_TRUE(cipher_text);
    EXPECT_EQ(cipher.decrypt(*cipher_text + U"\r\n", key),
              cipher.decrypt(*cipher_text + U"\n", key));
}

TEST_P(GridCipherTest, SetsAsideWhatTheGridLacks) {
    const GridCipher &cipher = GetParam();
    for (std::size_t i = 0; i < cipher.odd.size(); ++i) {
        const Odd &c = cipher.odd[i];
        SCOPED_TRACE(case_name("set-aside", i, c.in));
        const std::u32string message =
            std::u32string(cipher.before) + std::u32string(c.in) + std::u32string(cipher.after);
        const std::u32string cipher_text = std::u32string(cipher.cipher_before) +
                                           std::u32string(c.out) +
                                           std::u32string(cipher.cipher_after);
        EXPECT_EQ(cipher.encrypt(field(message), U"\n"), cipher_text);
        EXPECT_EQ(cipher.decrypt(field(cipher_text), U"\n"), std::u32string(cipher.before) +
                                                                 std::u32string(c.out) +
                                                                 std::u32string(cipher.after));
    }
}

TEST_P(GridCipherTest, RandomRoundTrips) {
    const GridCipher &cipher = GetParam();
    const std::vector<PoolEntry> pool = cipher.round_trip_pool();
    std::mt19937 random(cipher.seed);
    for (int round = 0; round < 2000; ++round) {
        std::u32string message, prepared, key;
        std::size_t in_grid = 0;
        const std::size_t length = random() % 30;
        for (std::size_t i = 0; i < length; ++i) {
            const PoolEntry &entry = pool[random() % pool.size()];
            message += entry.typed;
            prepared += entry.prepared;
            in_grid += entry.in_grid ? 1 : 0;
        }
        for (std::size_t i = random() % 8; i > 0; --i)
            key += pool[random() % pool.size()].typed;
        // Trailing spaces (line breaks among them) are trimmed before encryption.
        while (!prepared.empty() && prepared.back() == U' ') {
            prepared.pop_back();
            --in_grid;
        }

        const auto cipher_text = cipher.encrypt(field(message), field(key));
        if (prepared.empty()) {
            EXPECT_FALSE(cipher_text.has_value()) << "round " << round;
            continue;
        }
        ASSERT_TRUE(cipher_text.has_value()) << "round " << round;
        const std::u32string expected =
            cipher.filler && in_grid % 2 == 1 ? prepared + *cipher.filler : prepared;
        EXPECT_EQ(cipher.decrypt(field(*cipher_text), field(key)), expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(, GridCipherTest, testing::ValuesIn(grid_ciphers),
                         [](const testing::TestParamInfo<GridCipher> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

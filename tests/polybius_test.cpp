// Polybius engine: coordinate transposition on the 9 by 9 square, look-alike
// letters, code words, set-aside characters, failures, and random round trips.
#include "ciphers/polybius.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using ciphers::decrypt_Polibiy;
using ciphers::encrypt_Polibiy;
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

// Results derived by hand from the square without a code word: cells 0-31
// are «а» to «я» without «ё», 32-50 «bdfghijklmnqrstuvwz», 51-70 the symbols
// « !"%&()+,-./:;=?@[\]» and 71-80 the digits; cell n has row n / 9 and
// column n % 9.
const Case encryption_cases[] = {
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

const Case decryption_cases[] = {
    {U"йлбза", U"карта"},     {U"кай6йй", U"собака"}, {U"ййыы", U"мама"},
    {U"ьайлргw", U"экзамен"}, {U"ж", U"ж"},           {U"]я", U"?@"},
    {U"-ъ", U"(/"},           {U"  ", U"z-"},   // trailing spaces are cipher text
    {U"ке1", U"оса"},         {U"кe1", U"оса"}, // with a Latin «e»
    {U"КЕ1\n\n", U"оса"},     {U"бйuй", U"елка"},     {U"еа&", U"а б"},
    {U"ку^s", U"ко^т"},       {U"куs^", U"кот^"},     {U"к^^уs", U"к^^от"},
    {U"^^", U"^^"},           {U"\n", std::nullopt},  {U"", std::nullopt},
};

// With the code word «код» the square starts «кодабвгежзийлмнпрстуфхцчшщъыьэюя».
const Case code_word_cases[] = {
    {U"аб", U"кя", U"код"},    {U"аб", U"кя", U"КОД"},
    {U"аб", U"кя", U"кодкод"}, {U"аб", U"кя", U"кOд"}, // a Latin «O»
    {U"аб", U"кя", U"к#о\nд"}, {U"аб", U"аб", U"#~\t"},
};

TEST(Polybius, Encrypts) {
    for (const auto &c : encryption_cases)
        EXPECT_EQ(encrypt_Polibiy(field(c.message), field(c.key)), c.result)
            << "message of " << c.message.size();
}

TEST(Polybius, Decrypts) {
    for (const auto &c : decryption_cases)
        EXPECT_EQ(decrypt_Polibiy(field(c.message), field(c.key)), c.result)
            << "message of " << c.message.size();
}

TEST(Polybius, CodeWordLaysOutTheSquare) {
    for (const auto &c : code_word_cases) {
        EXPECT_EQ(encrypt_Polibiy(field(c.message), field(c.key)), c.result);
        EXPECT_EQ(decrypt_Polibiy(field(*c.result), field(c.key)), c.message);
    }
}

// Characters outside the square, whatever they are, come back lower-cased at
// their places: «кот» encrypts to «куs».
TEST(Polybius, SetsAsideWhatTheSquareLacks) {
    // The last one's low bits are «а», which the square holds.
    const std::u32string not_scalar_values{char32_t{0xD800}, char32_t{0x110000},
                                           char32_t{0x0100'0430}};
    struct Odd {
        std::u32string_view in, out;
    };
    const Odd odd[] = {
        {U"Ω", U"ω"},           {U"\t", U"\t"},     {U"\u00A0", U"\u00A0"},
        {U"\u0301", U"\u0301"}, {U"😀", U"😀"},       {U"עב", U"עב"},
        {U"\0"sv, U"\0"sv},     {U"^#*~", U"^#*~"}, {not_scalar_values, not_scalar_values},
    };
    for (const auto &c : odd) {
        const std::u32string message = U"к" + std::u32string(c.in) + U"от";
        const std::u32string cipher_text = U"к" + std::u32string(c.out) + U"уs";
        EXPECT_EQ(encrypt_Polibiy(field(message), U"\n"), cipher_text);
        EXPECT_EQ(decrypt_Polibiy(field(cipher_text), U"\n"), U"к" + std::u32string(c.out) + U"от");
    }
}

struct PoolEntry {
    char32_t typed, prepared;
};

std::vector<PoolEntry> round_trip_pool() {
    std::vector<PoolEntry> pool;
    const std::u32string_view square =
        U"абвгдежзийклмнопрстуфхцчшщъыьэюяbdfghijklmnqrstuvwz !\"%&()+,-./:;=?@[\\]0123456789";
    for (char32_t c : square)
        pool.push_back({c, c});
    for (char32_t c : U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"sv)
        pool.push_back({c, c + 0x20});
    for (char32_t c : U"BDQZ"sv)
        pool.push_back({c, c + 0x20});
    const std::u32string_view look_alikes = U"aceopxyACEOPXYёЁ", russian = U"асеорхуасеорхуее";
    for (std::size_t i = 0; i < look_alikes.size(); ++i)
        pool.push_back({look_alikes[i], russian[i]});
    pool.push_back({U'\n', U' '});
    // Characters the square lacks.
    for (char32_t c : U"^~*#\t\u00A0\u0301😀ע\0"sv)
        pool.push_back({c, c});
    pool.push_back({U'Ω', U'ω'});
    pool.push_back({char32_t{0xD800}, char32_t{0xD800}});
    pool.push_back({char32_t{0x0100'0430}, char32_t{0x0100'0430}});
    return pool;
}

// Decryption gives back the prepared message exactly.
TEST(Polybius, RandomRoundTrips) {
    const std::vector<PoolEntry> pool = round_trip_pool();
    std::mt19937 random(20261215);
    for (int round = 0; round < 2000; ++round) {
        std::u32string message, prepared, key;
        const std::size_t length = random() % 30;
        for (std::size_t i = 0; i < length; ++i) {
            const PoolEntry &entry = pool[random() % pool.size()];
            message += entry.typed;
            prepared += entry.prepared;
        }
        for (std::size_t i = random() % 8; i > 0; --i)
            key += pool[random() % pool.size()].typed;
        // Trailing spaces (line breaks among them) are trimmed before encryption.
        while (!prepared.empty() && prepared.back() == U' ')
            prepared.pop_back();

        const auto cipher_text = encrypt_Polibiy(field(message), field(key));
        if (prepared.empty()) {
            EXPECT_FALSE(cipher_text.has_value());
            continue;
        }
        ASSERT_TRUE(cipher_text.has_value());
        EXPECT_EQ(decrypt_Polibiy(field(*cipher_text), field(key)), prepared) << "round " << round;
    }
}

} // namespace

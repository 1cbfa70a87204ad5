// The analysis library: the language model, the scorer, and breaking Caesar
// and Vigenère on fixed texts of our own (never text the model was built from).
#include "analysis/crack.h"
#include "analysis/language_model.h"
#include "analysis/scorer.h"
#include "ciphers/caesar.h"
#include "ciphers/vigenere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

namespace {

using analysis::Language;

// Our own short texts, written for these tests.
constexpr std::u32string_view russian_text =
    U"Вечером мы долго сидели у реки и смотрели, как туман медленно поднимается над водой. "
    U"Старый рыбак рассказывал нам о том, как в молодости ходил на лодке до самого города, "
    U"а потом возвращался пешком через лес, потому что ветер всегда дул ему навстречу.\n";
constexpr std::u32string_view english_text =
    U"On the first cold morning of winter the children ran down to the frozen pond to see "
    U"whether the ice would hold them. Their grandmother watched from the kitchen window and "
    U"called out that nobody should go past the old willow tree until the afternoon.\n";
constexpr std::u32string_view english_with_russian =
    U"The museum guide told us that the old word for a harbour was «пристань», and that the "
    U"fishermen who lived by the river called their boats «лодки» and their nets «сети». "
    U"We wrote every word down, because our teacher had promised a small prize to whoever "
    U"brought back the longest list of words, and in the evening we compared our lists over "
    U"tea: мой список был длиннее, но у сестры были слова, которых я никогда не слышал.\n";
constexpr std::u32string_view mixed_text =
    U"Наша команда выпустила новую версию программы, and the release notes explain every change "
    U"in detail; подробности смотрите в журнале изменений, который лежит рядом с исходным кодом.\n";

TEST(LanguageModel, FrequenciesSumToOneAndUnseenQuadgramsHaveTheFloor) {
    for (Language language : {Language::russian, Language::english}) {
        const analysis::LanguageModel &model = analysis::language_model(language);
        const auto frequencies = model.letter_frequencies();
        ASSERT_EQ(frequencies.size(), static_cast<std::size_t>(model.symbol_count()));
        EXPECT_NEAR(std::accumulate(frequencies.begin(), frequencies.end(), 0.0), 1.0, 1e-9);
        const int n = model.symbol_count();
        EXPECT_EQ(model.quadgrams().size(), static_cast<std::size_t>(n) * n * n * n);
        // Two spaces never follow each other in a stream: floored.
        const int space = model.space();
        EXPECT_EQ(model.quadgram(space, space, space, space), model.floor());
        for (float p : model.quadgrams())
            ASSERT_GE(p, model.floor());
        EXPECT_LT(model.floor(), -15.0f);
        EXPECT_GT(model.mean_quadgram_of_text(), model.mean_quadgram_of_noise());
    }
    const analysis::LanguageModel &russian = analysis::language_model(Language::russian);
    EXPECT_EQ(russian.symbol_count(), 34);
    EXPECT_EQ(russian.symbol_of(U'ё'), 6);
    EXPECT_EQ(russian.character_of(russian.symbol_of(U'я')), U'я');
    EXPECT_EQ(russian.symbol_of(U'z'), analysis::LanguageModel::not_a_symbol);
    EXPECT_EQ(analysis::language_model(Language::english).symbol_count(), 27);
}

TEST(Scorer, TextBeatsItsShiftsAndIsJudgedOnEachLanguagesLetters) {
    for (std::u32string_view text : {russian_text, english_text, mixed_text}) {
        const double own = analysis::score_text(text);
        for (int shift : {1, 3, 13}) {
            std::u32string key;
            for (char digit : std::to_string(shift))
                key.push_back(static_cast<char32_t>(digit));
            const auto shifted = ciphers::encrypt_Caesar(text, key);
            EXPECT_GT(own, analysis::score_text(*shifted)) << shift;
        }
        EXPECT_GT(analysis::fit_to_languages(text).likeness(), 0.5);
    }
    // A mixed text: both languages' letters are scored, each by its own model.
    const analysis::TextFit fit = analysis::fit_to_languages(mixed_text);
    EXPECT_GT(fit.russian.letters, 60u);
    EXPECT_GT(fit.english.letters, 30u);
    EXPECT_GT(fit.russian.likeness, 0.5);
    EXPECT_GT(fit.english.likeness, 0.5);
    // Shifting only the English part lowers the score.
    std::u32string half = std::u32string(mixed_text);
    for (char32_t &c : half)
        if (c >= U'a' && c <= U'z')
            c = U'a' + (c - U'a' + 5) % 26;
    EXPECT_GT(analysis::score_text(mixed_text), analysis::score_text(half));
}

struct CrackCase {
    ciphers::CipherId cipher;
    std::u32string_view text;
    std::u32string_view key;
};

TEST(Crack, FindsAKeyThatDecryptsTheText) {
    const CrackCase cases[] = {
        {ciphers::CipherId::caesar, russian_text, U"7"},
        {ciphers::CipherId::caesar, english_text, U"-1000"},
        {ciphers::CipherId::caesar, mixed_text, U"123456789"},
        {ciphers::CipherId::vigenere, russian_text, U"ключ"},
        {ciphers::CipherId::vigenere, english_text, U"lemon"},
        {ciphers::CipherId::vigenere, mixed_text, U"шифр"},
        {ciphers::CipherId::vigenere, english_text, U"Яблоко"},
        // Mostly English: the key comes in Latin letters, but a letter past z
        // (я is 32) stays Russian so that the Russian words decrypt too.
        {ciphers::CipherId::vigenere, english_with_russian, U"Яблоко"},
    };
    for (const CrackCase &c : cases) {
        const ciphers::Cipher &cipher = ciphers::cipher(c.cipher);
        SCOPED_TRACE(std::string(cipher.name));
        const std::u32string key = std::u32string(c.key) + U"\n";
        const auto encrypted = cipher.encrypt(c.text, key);
        ASSERT_TRUE(encrypted);
        const std::u32string field = *encrypted + U"\n";
        const analysis::CrackReport report = analysis::crack(c.cipher, field, {});
        ASSERT_FALSE(report.keys.empty()) << report.failure;
        EXPECT_EQ(cipher.decrypt(field, report.keys[0].key + U"\n"), cipher.decrypt(field, key));
    }
}

TEST(Crack, VigenereKeyIsWrittenInTheAlphabetOfMostLetters) {
    const auto crack_key = [](std::u32string_view text, std::u32string_view key) {
        const auto encrypted = ciphers::encrypt_Vigenere(text, std::u32string(key) + U"\n");
        return analysis::crack(ciphers::CipherId::vigenere, *encrypted + U"\n", {}).keys.at(0).key;
    };
    // A key letter's value is its index in its own alphabet: l=11 e=4 m=12 o=14 n=13 are
    // к д л н м in Russian.
    EXPECT_EQ(crack_key(russian_text, U"lemon"), U"кдлнм");
    // к=11 л=12 ю=31 ч=24; without Russian letters in the text, 31 moves like 31-26=5 (f).
    EXPECT_EQ(crack_key(english_text, U"ключ"), U"lmfy");
    // я=32 б=1 л=12 о=15 к=11 о=15: mostly English, so Latin letters, but я has no Latin
    // letter of its value and the text's Russian words need it.
    EXPECT_EQ(crack_key(english_with_russian, U"Яблоко"), U"яbmplp");
}

TEST(Crack, LanguageOptionChoosesTheVigenereKeysAlphabet) {
    const auto encrypted = ciphers::encrypt_Vigenere(russian_text, U"ключ\n");
    analysis::CrackOptions options;
    options.language = Language::english;
    // к=11 л=12 ю=31 ч=24: in Latin letters where there are some, ю has none.
    const analysis::CrackReport report =
        analysis::crack(ciphers::CipherId::vigenere, *encrypted + U"\n", options);
    ASSERT_FALSE(report.keys.empty()) << report.failure;
    EXPECT_EQ(report.keys[0].key, U"lmюy");
}

TEST(Crack, AStoppedSearchSaysSo) {
    const auto encrypted = ciphers::encrypt_Vigenere(english_text, U"lemon\n");
    std::stop_source stop;
    stop.request_stop();
    analysis::CrackOptions options;
    options.stop = stop.get_token();
    const analysis::CrackReport report =
        analysis::crack(ciphers::CipherId::vigenere, *encrypted + U"\n", options);
    EXPECT_TRUE(report.keys.empty());
    EXPECT_EQ(report.failure, "the search was cancelled");
}

TEST(Crack, TopKeysComeBestFirst) {
    const auto encrypted = ciphers::encrypt_Caesar(russian_text, U"5\n");
    analysis::CrackOptions options;
    options.top = 5;
    const analysis::CrackReport report =
        analysis::crack(ciphers::CipherId::caesar, *encrypted, options);
    ASSERT_EQ(report.keys.size(), 5u);
    EXPECT_EQ(report.keys[0].key, U"5");
    for (std::size_t i = 1; i < report.keys.size(); ++i)
        EXPECT_GE(report.keys[i - 1].score, report.keys[i].score);
}

TEST(Crack, TooShortATextSaysHowMuchIsNeeded) {
    for (ciphers::CipherId id : {ciphers::CipherId::caesar, ciphers::CipherId::vigenere}) {
        const analysis::CrackReport report = analysis::crack(id, U"абв где\n", {});
        EXPECT_TRUE(report.keys.empty());
        EXPECT_NE(report.failure.find("too short: at least"), std::string::npos) << report.failure;
        EXPECT_NE(report.failure.find("it has 6"), std::string::npos) << report.failure;
    }
}

} // namespace

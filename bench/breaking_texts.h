// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts for the breaking benchmark, from Debian-shipped sources that neither
// the language model (the fortune packages) nor the tests were built from:
//   English: the licence texts in /usr/share/common-licenses (package base-files);
//   Russian: the Russian translations in the message catalogues of essential
//   packages, /usr/share/locale/ru/LC_MESSAGES/{coreutils,dpkg,bash,tar,grep,
//   sed,findutils,diffutils,apt,libapt-pkg6.0,adduser,Linux-PAM,shadow}.mo, the messages that hold
//   no Latin letter (and, for Russian with a few Latin words, those that hold a few).
// Each is one long text with white space runs as single spaces; samples start
// after a space.
//
// The calibration corpora, which the constants of reading a decryption and of
// the key searches are fitted on, share no text with those nor with the
// language model: the Russian translations and their English originals in
// other message catalogues (libc, gettext-tools, binutils, bfd, ld, gas,
// gprof, dpkg-dev, appstream, and make, git, glib20, gtk20, systemd, wget,
// man-db, PackageKit, psql-15, postgres-15 when installed).
#pragma once

#include "analysis/language.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct Corpus {
    analysis::Language language;
    std::string source; // where the text comes from, for the output
    std::u32string text;
    std::vector<std::u32string> words; // lower-case words of 3–12 letters, for dictionary keys
    std::string words_source;
};

Corpus english_corpus();
Corpus russian_corpus();
// Russian prose with a few Latin abbreviations, names and numbers: the same
// catalogues' messages that hold a few Latin letters.
Corpus russian_with_latin_corpus();

// The calibration corpora: the Russian translations without Latin letters,
// the English originals of the same messages, and the translations with a
// few Latin letters, of the calibration catalogues present.
Corpus russian_calibration_corpus();
Corpus english_calibration_corpus();
Corpus russian_with_latin_calibration_corpus();

// `characters` code points of the corpus from a random word start, as field text.
std::u32string sample(const Corpus &corpus, std::size_t characters, std::mt19937_64 &random);

// A key of `shortest` to `longest` random letters of the language's alphabet.
std::u32string random_letters(analysis::Language language, std::size_t shortest,
                              std::size_t longest, std::mt19937_64 &random);

// The text as a field holds it: ending in a line break.
std::u32string field(std::u32string_view text);

// Random letters of the language in words of 2 to 9 letters, as field text.
std::u32string random_words(analysis::Language language, std::size_t characters,
                            std::mt19937_64 &random);

} // namespace bench

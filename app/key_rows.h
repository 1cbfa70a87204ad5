// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the key search's list: each key with how well its decryption
// reads, where the decryption begins and what the preview shows of it. Made on
// the search's thread, so that decrypting never holds up the window.
#pragma once

#include "analysis/crack.h"
#include "ciphers/forms.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeyRow {
    std::u32string key;
    double likeness_percent = 0;
    bool unreliable = false; // the best key a failed search met, shown all the same
    QString shifts;          // Caesar: the shift of each alphabet the text uses
    QString start;           // the start of the decryption, on one line
    QString previewed;       // the decryption, up to previewed_length characters
    // The whole decryption's hash: keys alike in it decrypt the text alike
    // (a grid's rows or columns turned round make the same cipher).
    std::size_t decryption_hash = 0;
    const ciphers::Form *form = nullptr; // the form the key decrypts in
};

// The preview shows this much of a decryption: a megabyte laid out at once
// would hold up the window, and «Применить» gives the whole.
inline constexpr std::size_t previewed_length = 20'000;

// The rows of one cipher text's keys. The start of each key's decryption is
// worked out once: the best keys so far come again and again while a search runs.
class KeyRows {
  public:
    KeyRows(ciphers::CipherId cipher, std::u32string cipher_text);
    // The keys of one of the cipher's forms, decrypting in it.
    KeyRows(const ciphers::Form &form, std::u32string cipher_text);

    // Best first as given, at most `most`. Keys that decrypt the text alike
    // make one row, the first's; so do Caesar's keys that differ only outside
    // the text's main alphabet, which decrypt its letters alike.
    std::vector<KeyRow> rows(const std::vector<analysis::KeyCandidate> &keys, std::size_t most);
    // The best key a failed search met.
    KeyRow unreliable(const analysis::KeyMet &best);

  private:
    KeyRow row(std::u32string_view key, double likeness_percent);
    QString shifts(std::u32string_view key) const;

    const ciphers::Form *form_;
    ciphers::CipherId cipher_;
    std::u32string cipher_text_;
    std::size_t russian_ = 0, latin_ = 0, digits_ = 0; // Caesar: the text's alphabets
    struct Decrypted {
        QString start, previewed;
        std::size_t hash = 0;
    };
    std::map<std::u32string, Decrypted, std::less<>> decrypted_;
};

// The text's decryption with the key in the form: the program's form reads its
// key as the key field gives it.
std::optional<std::u32string>
decryption_in(const ciphers::Form &form, std::u32string_view cipher_text, std::u32string_view key);

// Earlier rows and later ones in one list, best first by likeness (earlier
// first among equals), one row for keys that decrypt alike, at most `most`.
std::vector<KeyRow> merged_rows(std::vector<KeyRow> earlier, const std::vector<KeyRow> &later,
                                std::size_t most);

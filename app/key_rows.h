// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the key search's list: each key with how well its decryption
// reads and where the decryption begins. Made on the search's thread, so that
// decrypting never holds up the window.
#pragma once

#include "analysis/crack.h"

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct KeyRow {
    std::u32string key;
    double likeness_percent = 0;
    bool unreliable = false; // the best key a failed search met, shown all the same
    QString shifts;          // Caesar: the shift of each alphabet the text uses
    QString start;           // the start of the decryption, on one line
};

// The rows of one cipher text's keys. The start of each key's decryption is
// worked out once: the best keys so far come again and again while a search runs.
class KeyRows {
  public:
    KeyRows(ciphers::CipherId cipher, std::u32string cipher_text);

    // Best first as given, at most `most`. Caesar's keys that differ only
    // outside the text's main alphabet decrypt its letters alike: they make
    // one row, the first's.
    std::vector<KeyRow> rows(const std::vector<analysis::KeyCandidate> &keys, std::size_t most);
    // The best key a failed search met.
    KeyRow unreliable(const analysis::KeyMet &best);

  private:
    KeyRow row(std::u32string_view key, double likeness_percent);
    QString shifts(std::u32string_view key) const;

    ciphers::CipherId cipher_;
    std::u32string cipher_text_;
    std::size_t russian_ = 0, latin_ = 0, digits_ = 0; // Caesar: the text's alphabets
    std::map<std::u32string, QString, std::less<>> starts_;
};

// The key's whole decryption of the cipher text (field text), without the
// field's final line break; empty when the engine refuses the key.
QString decryption(ciphers::CipherId cipher, std::u32string_view cipher_text,
                   std::u32string_view key);

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each cipher's key search in one table beside the catalogue: the search, the
// least cipher text it works on, whether it reads word lists and whether a
// time limit ends it. The crack call, the command line's help and its
// messages all read this table.
#pragma once

#include "analysis/crack_report.h"
#include "ciphers/catalogue.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace analysis {

using KeySearchFunction = CrackReport (*)(std::u32string_view cipher_text,
                                          const CrackOptions &options);

struct KeySearch {
    ciphers::CipherId cipher;
    KeySearchFunction search; // nullptr: the cipher has no key to find
    // The cipher's proper name, as the command line's English names it: "Vigenère".
    std::string_view name;
    CountUnit unit;           // what the least lengths count
    std::size_t least_length; // for any key
    // For a key that is no word of the lists; least_length for a search that
    // reads no lists.
    std::size_t least_length_for_unlisted_key;
    // From this length on the search finds nearly every key (the benchmark's
    // figures): what a failed search says would help.
    std::size_t usual_length;
    bool reads_word_lists;
    bool time_limited; // the time limit ends it; a longer one may find a key
};

// One row per cipher, in the catalogue's order.
std::span<const KeySearch> all_key_searches();

// The row of that cipher; every cipher has one.
const KeySearch &key_search(ciphers::CipherId cipher);

// A text's length as the key search counts it, counted up to `enough` (or a
// little past it): a long text is not read to its end.
std::size_t length_in(CountUnit unit, ciphers::CipherId cipher, std::u32string_view text,
                      std::size_t enough);

} // namespace analysis

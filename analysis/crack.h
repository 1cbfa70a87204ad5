// Breaking the keyed ciphers: the one call the command line and the windows
// make. Standard library, ICU and the engines only: progress is a callback and
// randomness sits behind a seed, so the library knows nothing of terminals or
// windows.
#pragma once

#include "analysis/language.h"
#include "ciphers/catalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

struct CrackOptions {
    std::size_t top = 1;                             // how many keys to return
    std::optional<Language> language;                // nullopt: judged from the text
    std::vector<std::string> extra_word_lists;       // --words FILE
    double time_limit_seconds = 30;                  // for the grid searches
    std::uint64_t seed = 20240601;                   // fixed default: a search repeats exactly
    std::function<void(double share_done)> progress; // may be empty; called from the calling thread
    std::stop_token stop;                            // cancels the search (the windows' Cancel)
    unsigned threads = 0;                            // 0: every core
};

struct KeyCandidate {
    std::u32string key;
    double score; // higher score = better fit
};

struct CrackReport {
    std::vector<KeyCandidate> keys; // best first; empty when nothing credible was found
    std::string failure;            // English, why nothing credible was found
    std::vector<std::string> notes; // English, e.g. a missing word list
};

// cipher_text is field text (ends with a line break, as the engines take it).
// Not for Atbash, which has no key.
CrackReport crack(ciphers::CipherId cipher, std::u32string_view cipher_text,
                  const CrackOptions &options);

} // namespace analysis

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window's Russian for a key search's outcome: why it gave no
// key, in the search's own numbers, what its notes say, and the best key it
// met. The command line says the same in English (cli/crack_messages.h).
#pragma once

#include "analysis/crack.h"

#include <QString>
#include <QStringList>

// Why the search gave no key; `time_limit_seconds` is the limit it was given.
QString failure_text(ciphers::CipherId cipher, const analysis::CrackFailure &failure,
                     double time_limit_seconds);

// The best key a failed search met (failure.best), marked as unreliable.
QString best_key_text(const analysis::CrackFailure &failure);

// How a search ended, as the status says it once it has: each thing said
// once, the failure's reason first, then the best key met, then the notes.
struct SearchEnd {
    ciphers::CipherId cipher;
    const analysis::CrackReport &report;
    double time_limit_seconds;
    bool stopped;      // the user stopped it
    bool keys_kept;    // the list keeps the best keys met before the stop
    bool may_continue; // «Продолжить поиск» can go on with new runs
};
QString search_end_text(const SearchEnd &end);

// «прошло 12 с», and once a tenth is done «прошло 12 с, осталось около 40 с».
QString progress_text(double elapsed_seconds, double share_done);

// The report's notes, in order.
QStringList note_texts(ciphers::CipherId cipher, const std::vector<analysis::CrackNote> &notes);

// «на русский язык», «на русский или английский язык»: what a decryption reads as.
QString languages_text(const std::vector<analysis::Language> &languages);

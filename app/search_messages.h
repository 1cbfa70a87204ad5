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

// The report's notes, in order.
QStringList note_texts(ciphers::CipherId cipher, const std::vector<analysis::CrackNote> &notes);

// «на русский язык», «на русский или английский язык»: what a decryption reads as.
QString languages_text(const std::vector<analysis::Language> &languages);

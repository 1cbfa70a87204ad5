// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid ciphers' key search (see grid_ciphers.h for each cipher): first every
// word of the word lists, with the word forms of the hunspell dictionaries, as
// a code word; then, when none reads as the language, simulated annealing over
// the grids that code words lay out (every grid the engines make), on every
// core. The grid found is polished until no single change of its code word
// reads better, so that a grid one cell off is never reported. The search
// works on the grid characters alone; the others were set aside by the engine
// and come back in place when the key found is used to decrypt. On a long text
// the search reads a sample of its start; the keys found are then judged on
// the whole text.
//
// Repeatability: each annealing run takes a fixed number of steps from a seed
// derived from CrackOptions::seed and its run number, and the search ends at
// the first run (in run order) whose decryption reads as the language, so the
// same seed gives the same keys whatever the number of threads — unless the
// time limit or the stop token ends the search first, which a note says.
#pragma once

#include "analysis/crack_report.h"
#include "analysis/grid_ciphers.h"
#include "analysis/grid_search_state.h"

#include <string_view>

namespace analysis {

// The search, on texts of grid_least_length grid characters or more (and
// grid_least_length_for_unlisted_key for keys that are no listed word).
// Tests and benchmarks give settings of their own (GridSearchSettings).
CrackReport crack_grid_cipher(const GridCipher &cipher, std::u32string_view cipher_text,
                              const CrackOptions &options, const GridSearchSettings &settings);

} // namespace analysis

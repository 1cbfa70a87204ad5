// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `tainograf-cli identify`: which cipher a text looks like.
#pragma once

#include "cli/arguments.h"

#include "analysis/identify.h"

#include <string>

namespace cli {

// Writes the origins from most to least likely (with --top N, the first N),
// one 'NAME<TAB>PERCENT<TAB>REASON' line each. Throws Fatal with
// action_failed when the text is too short to tell.
void run_identify(const Invocation &invocation);

// "the text is too short to tell its cipher: at least 20 characters are
// needed, it has 12".
std::string too_short_to_identify(const analysis::Identification &identification);

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's words for an identification: each origin's name and
// the reason that speaks for or against it, in a few words.
#pragma once

#include "analysis/identify.h"

#include <string>

namespace cli {

// The cipher's command-line name, "plain" or "unknown".
std::string origin_name(analysis::Origin origin);

// "№ in place of spaces", "flat letter profile, period 5".
std::string reason_text(const analysis::Reason &reason);

// A probability as a percent with one decimal, a plain number for scripts: "87.4".
std::string probability_text(double probability);

} // namespace cli

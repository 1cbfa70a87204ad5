// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Breaking Caesar.
#pragma once

#include "analysis/crack.h"

#include <string_view>

namespace analysis {

// The shifts of the alphabets whose characters show them clearly, ranked by
// fit; each key is the smallest shift (in decimal) that moves those alphabets
// so, the others following it.
CrackReport crack_caesar(std::u32string_view cipher_text, const CrackOptions &options);

} // namespace analysis

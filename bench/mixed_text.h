// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generated text that looks like what people paste into the message field:
// mostly Russian words in both cases, some English, numbers, punctuation,
// spaces and line breaks. The same length always gives the same text.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// Field text of exactly `characters` code points, ending in the field's own
// final line break.
std::u32string mixed_text(std::size_t characters);

} // namespace bench

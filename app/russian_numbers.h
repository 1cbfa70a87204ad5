// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers in the windows' Russian: digits grouped as Russian writes them, the
// noun in the form its number asks for (1 знак, 2 знака, 5 знаков), percents
// and lengths of time.
#pragma once

#include <QString>

#include <cstddef>

// A noun's three forms after a number: after 1 (21, 101…), after 2–4 (22…),
// and after 5–20, 0 and the rest: «знак», «знака», «знаков».
struct NounForms {
    const char *one, *few, *many; // UTF-8
};

// The number with its thousands apart: «1 234» (a no-break space between).
QString number_text(std::size_t number);

// The number and the noun in its form: «216 знаков».
QString count_of(std::size_t number, NounForms noun);

// A share in whole percent: «92 %».
QString percent_text(double percent);

// A length of time as the windows write it: «20 с», «1 мин», «5 мин».
QString duration_text(double seconds);

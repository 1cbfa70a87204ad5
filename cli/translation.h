// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line speaks the user's language through gettext, as Debian's
// command-line programs do: its messages are written in English, marked with
// _() (or N_() where the text is kept for later), and looked up in the
// catalogue of the language that LANGUAGE, LC_ALL, LC_MESSAGES or LANG names.
// po/ holds the catalogues; English needs none.
#pragma once

#include <libintl.h>

#include <initializer_list>
#include <string>
#include <string_view>

#define _(text) gettext(text)
#define N_(text) text

namespace cli {

// Takes the language from the environment and opens the program's catalogue,
// found beside the program (share/locale next to its bin folder), so that a
// build runs in the user's language before it is installed too. Numbers keep
// the C locale's form whatever the language.
void start_translation();

// The form of `singular` or `plural` that the language uses for n.
std::string plural(const char *singular, const char *plural, unsigned long n);

// The pattern with {1}, {2}, ... replaced by the values. Each message is one
// whole sentence with its values in braces, so that a translation can move
// them where its language puts them.
std::string sentence(std::string_view pattern, std::initializer_list<std::string> values);

// A name or a value within a message, in the language's quotes: 'name'.
std::string in_quotes(std::string_view text);

} // namespace cli

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The English texts that the ciphers' catalogue and the key searches hold for
// the command line, in the user's language.
#pragma once

#include "analysis/key_searches.h"
#include "ciphers/catalogue.h"
#include "ciphers/forms.h"

#include <string>

namespace cli {

// What the cipher's key is, for the help.
std::string key_help(const ciphers::Cipher &cipher);

// What makes the operation fail.
std::string operation_failure(const ciphers::Cipher &cipher, bool decrypt);

// What the form does, for the help.
std::string form_summary(const ciphers::Form &form);

// The cipher's proper name as the messages use it: "Vigenère".
std::string proper_name(const analysis::KeySearch &row);

// A grid cipher's grid as the messages name it: "the Playfair grid".
std::string grid_name(const analysis::KeySearch &row);

} // namespace cli

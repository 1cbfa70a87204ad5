// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed texts of the Info window and of each cipher's reference window:
// lines joined by line breaks, no line break after the last line.
#pragma once

#include "ciphers/catalogue.h"

#include <QString>

namespace reference_texts {

QString info(); // Info window text
QString of(ciphers::CipherId cipher);

} // namespace reference_texts

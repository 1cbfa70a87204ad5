// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' font, and widget sizes counted in characters and lines of it.
#pragma once

#include <QFont>
#include <QSize>

class QWidget;

// Call once after the application object exists. Verdana is usually absent on
// Linux; DejaVu Sans, whose digits are as wide as Verdana's, takes its place so
// that sizes in characters stay the same whatever other fonts are installed.
// Fusion draws widgets in their palette colours on every desktop.
void set_up_fonts_and_style();

QFont verdana(int points);

// Buttons keep this much room around their text on every side.
inline constexpr int button_padding = 4;

// A size of `columns` characters (each as wide as "0") by `lines` lines in the
// widget's own font, plus the widget's own frame and margins.
QSize size_in_characters(const QWidget *widget, int columns, int lines);

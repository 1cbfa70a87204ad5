// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Placement by vertical stacking: widgets one below another from the top of an
// area, each centred horizontally at the size it asks for, but never wider than
// the area nor taller than the room left below the ones above it.
#pragma once

#include <QRect>
#include <QSize>

#include <span>

class QWidget;

struct Stacked {
    QWidget *widget;
    QSize requested;
};

void stack_from_top(std::span<const Stacked> items, QRect area);

// The size a panel asks for to hold `items` stacked, with `border` on every side.
QSize stacked_size(std::span<const Stacked> items, int border);

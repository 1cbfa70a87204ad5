// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vertical stacking of widgets.
#include "stacking.h"

#include <QWidget>

#include <algorithm>

void stack_from_top(std::span<const Stacked> items, QRect area) {
    int top = area.top();
    for (const Stacked &item : items) {
        const int room_left = std::max(0, area.bottom() + 1 - top);
        const QSize size(std::min(item.requested.width(), area.width()),
                         std::min(item.requested.height(), room_left));
        const int left = area.left() + (area.width() - size.width()) / 2;
        item.widget->setGeometry(left, top, size.width(), size.height());
        top += size.height();
    }
}

QSize stacked_size(std::span<const Stacked> items, int border) {
    int width = 0;
    int height = 0;
    for (const Stacked &item : items) {
        width = std::max(width, item.requested.width());
        height += item.requested.height();
    }
    return {width + 2 * border, height + 2 * border};
}

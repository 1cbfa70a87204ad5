// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Info and reference windows: title, fixed size and one label at the top.
#include "reference_window.h"

#include "stacking.h"
#include "widgets.h"

#include <QLabel>

#include <algorithm>

namespace {

// The sizes were laid out for Verdana. DejaVu Sans, which stands in for it
// where it is missing, sets some lines a few pixels wider; such a window widens
// by what its longest line needs, so that no letter is cut. Heights stay.
QSize wide_enough(QSize laid_out, const QLabel *label) {
    return {std::max(laid_out.width(), label->sizeHint().width()), laid_out.height()};
}

} // namespace

ReferenceWindow::ReferenceWindow(QWidget *parent, const QString &text, QSize size,
                                 const QString &accessible_name)
    : QWidget(parent, Qt::Window),
      label_(make_label(this, "", text, Qt::AlignLeft | Qt::AlignTop)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("СПРАВКА"));
    setAccessibleName(accessible_name);
    setFixedSize(wide_enough(size, label_));

    const Stacked stacked[] = {{label_, label_->sizeHint()}};
    stack_from_top(stacked, rect());
}

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Font substitution, the application style and sizes in characters.
#include "fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>

void set_up_fonts_and_style() {
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QFont verdana(int points) {
    return QFont(QStringLiteral("Verdana"), points);
}

namespace {

// The room a widget takes around its text on each side.
int own_margin(const QWidget *widget) {
    if (auto field = qobject_cast<const QPlainTextEdit *>(widget))
        return field->frameWidth() + qCeil(field->document()->documentMargin());
    if (auto label = qobject_cast<const QLabel *>(widget))
        return label->frameWidth() + label->margin();
    if (qobject_cast<const QPushButton *>(widget))
        return button_padding;
    return 0;
}

} // namespace

QSize size_in_characters(const QWidget *widget, int columns, int lines) {
    const QFontMetricsF metrics(widget->font());
    const int margin = own_margin(widget);
    // Text fields lay out each line on whole pixels, so a line takes its
    // spacing rounded up.
    QSize size(columns * qCeil(metrics.horizontalAdvance(QLatin1Char('0'))) + 2 * margin,
               lines * qCeil(metrics.lineSpacing()) + 2 * margin);
    // A text field scrolls unless one pixel is spare below its last line.
    if (qobject_cast<const QPlainTextEdit *>(widget))
        size.rheight() += 1;
    return size;
}

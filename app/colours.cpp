// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting widgets through their palette, and the hover handlers of buttons.
#include "colours.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <utility>

void set_colours(QWidget *widget, Colours colours) {
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colours.background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colours.text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void set_background(QWidget *widget, QColor background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor halfway(QColor from, QColor to) {
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2,
                  (from.blue() + to.blue()) / 2);
}

void dim_when_disabled(QWidget *widget) {
    QPalette palette = widget->palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> text_on_background[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button}};
    for (const auto &[text, background] : text_on_background)
        palette.setColor(QPalette::Disabled, text,
                         halfway(palette.color(QPalette::Active, text),
                                 palette.color(QPalette::Active, background)));
    widget->setPalette(palette);
}

HoverColours::HoverColours(QWidget *button, Colours over, Colours normal)
    : QObject(button), over_(over), normal_(normal) {
    button->installEventFilter(this);
}

bool HoverColours::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Enter)
        set_color(static_cast<QWidget *>(watched));
    else if (event->type() == QEvent::Leave)
        restore_color(static_cast<QWidget *>(watched));
    return false;
}

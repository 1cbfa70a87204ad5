// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of widget the windows are built from, each with its colours and font.
#pragma once

#include <QColor>
#include <QString>
#include <QTextOption>

class QFrame;
class QLabel;
class QPainter;
class QRect;
class QPushButton;
class QWidget;
class TextField;

// The frame that shows which button or field has the keyboard focus: solid, in
// the widget's own text colour, inside `area`.
inline constexpr int focus_frame_width = 2;
void draw_focus_frame(QPainter &painter, const QRect &area, const QColor &colour);

// A raised button: yellow text on grey11, Verdana 15. Return and Enter press
// it when it has the focus.
QPushButton *make_button(QWidget *parent, const char *name, const QString &text,
                         const QString &accessible_name);

// Pale goldenrod text on black, Verdana 15.
QLabel *make_label(QWidget *parent, const char *name, const QString &text, Qt::Alignment alignment);

// An editable multi-line field on black, without a length limit.
TextField *make_field(QWidget *parent, const char *name, const QString &accessible_name, int points,
                      QColor text_colour, QTextOption::WrapMode wrap);

// A plain cyan2 panel.
QFrame *make_panel(QWidget *parent, const char *name, QColor background);

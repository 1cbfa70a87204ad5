// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small read-only window that shows one fixed text: the Info window of the
// main window and the reference window of each cipher window.
#pragma once

#include <QWidget>

class QLabel;

class ReferenceWindow : public QWidget {
    Q_OBJECT

  public:
    // The window is a child of `parent`: it closes with it and never keeps the
    // program running on its own.
    // `size` is the size laid out for the text; the window widens where a line
    // of it would otherwise be cut.
    ReferenceWindow(QWidget *parent, const QString &text, QSize size,
                    const QString &accessible_name);

    QLabel *label() const { return label_; }

  private:
    QLabel *label_;
};

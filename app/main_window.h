// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: five cipher buttons with their descriptions and the Help
// button, on a black panel. Each cipher button opens a new cipher window; Help
// opens a new Info window.
#pragma once

#include <QWidget>

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // Deleted when the user closes it, taking its Info windows with it; cipher
    // windows are not its children and stay open.
    MainWindow();

  public slots:
    void Info();
};

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program presents itself to the desktop: in Russian throughout, under
// its own name, with its own icon and its settings file.
#pragma once

// Installs Qt's own Russian translations, so that the texts Qt supplies (the
// text fields' context menu among them) speak Russian like the rest of the
// windows. Call once after the application object exists. Returns false when
// the translations are not installed; Qt's texts then stay in English.
bool load_qt_translations();

// Names the program and gives every window its icon. The desktop file name lets
// a Wayland compositor match the windows to tainograf.desktop. Call once after
// the application object exists.
void set_up_desktop_identity();

// The program's settings. The program keeps one thing between runs: the time
// limit chosen for the analysis window's key search. Tests and the screenshots
// tool put QStandardPaths in test mode, so that they never touch the user's file.
class QSettings;
QSettings program_settings();

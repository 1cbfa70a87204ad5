// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's translations, the program's name, its icon and its settings.
#include "desktop.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

bool load_qt_translations() {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

void set_up_desktop_identity() {
    QCoreApplication::setApplicationName(QStringLiteral("tainograf"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tainograf"));
    // The theme's icon where the program is installed; the built-in copy of the
    // same drawing where it is not (run from the build tree).
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tainograf"),
                                                 QIcon(QStringLiteral(":/icons/tainograf.svg"))));
}

QSettings program_settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tainograf"),
                     QStringLiteral("tainograf"));
}

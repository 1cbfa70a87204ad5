// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window, its cipher buttons and descriptions built from the ciphers'
// rows in window_catalogue. Its object names are kept for the outside:
// docs/names.md.
#include "main_window.h"

#include "cipher_window.h"
#include "colours.h"
#include "fonts.h"
#include "reference_texts.h"
#include "reference_window.h"
#include "widgets.h"
#include "window_catalogue.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize window_size(800, 700);
constexpr QRect panel_place(10, 10, 780, 680);
constexpr int panel_border = 5;

constexpr int cipher_button_x = 10;

constexpr QPoint help_place(712, -2);
constexpr QSize info_window_size(353, 300);

const Colours normal_button{QColor(x11("grey11")), QColor(x11("yellow"))};

// Positions inside the panel count from the inner edge of its border.
void place_in_panel(QWidget *widget, QPoint place, QSize size) {
    widget->setGeometry(QRect(place + QPoint(panel_border, panel_border), size));
}

void add_cipher_button(QWidget *panel, const WindowRow &row) {
    const QString text = caption_of(row.cipher);
    QPushButton *button = make_button(panel, row.button_name, text, text);
    place_in_panel(button, {cipher_button_x, row.button_y}, size_in_characters(button, 17, 2));
    new HoverColours(button, {QColor(row.hover_background), QColor(row.hover_text)}, normal_button);
    const ciphers::CipherId cipher = row.cipher;
    QObject::connect(button, &QPushButton::clicked, button,
                     [cipher] { open_cipher_window(cipher); });
}

void add_help_button(QWidget *panel, MainWindow *window) {
    QPushButton *help = make_button(panel, "knopka_Info", QStringLiteral("Help"),
                                    QStringLiteral("Справка о программе"));
    place_in_panel(help, help_place, size_in_characters(help, 4, 1));
    new HoverColours(help, {QColor(x11("grey20")), QColor(x11("yellow"))}, normal_button);
    QObject::connect(help, &QPushButton::clicked, window, &MainWindow::Info);
}

void add_description(QWidget *panel, const WindowRow &row) {
    QLabel *label = make_label(panel, row.description_name, QString::fromUtf8(row.description),
                               Qt::AlignLeft | Qt::AlignTop);
    place_in_panel(label, row.description_place, label->sizeHint());
}

} // namespace

MainWindow::MainWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("root"));
    setWindowTitle(QStringLiteral("ТАЙНОГРАФ"));
    setAccessibleName(QStringLiteral("Тайнограф"));
    setFixedSize(window_size);
    set_background(this, QColor(x11("cyan2")));

    // Widgets are created in this order because a later one lies on top of an
    // earlier one where they overlap (the Help button above the Caesar label).
    QFrame *panel = make_panel(this, "pole", QColor(x11("black")));
    panel->setGeometry(panel_place);

    for (const ciphers::Cipher &cipher : ciphers::all_ciphers())
        add_cipher_button(panel, window_row(cipher.id));
    // The Help button lies above the first description, which it overlaps, and
    // below the others.
    for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
        add_description(panel, window_row(cipher.id));
        if (&cipher == &ciphers::all_ciphers().front())
            add_help_button(panel, this);
    }
}

void MainWindow::Info() {
    auto *window = new ReferenceWindow(this, reference_texts::info(), info_window_size,
                                       QStringLiteral("Справка о программе"));
    window->show();
}

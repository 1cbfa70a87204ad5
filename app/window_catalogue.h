// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows add to each cipher's catalogue row: its button and
// description in the main window, and its cipher window's title, widget names,
// wrap mode, suffix and reference window size. One row per cipher; its
// caption comes from the catalogue, its reference text from reference_texts.
#pragma once

#include "ciphers/catalogue.h"

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QTextOption>

// The object names of a cipher window's widgets, which the accessibility tree
// and the tests know them by (docs/names.md); a few are spelt differently
// from cipher to cipher.
struct CipherWindowNames {
    const char *window, *panel1;
    const char *key_label = nullptr, *key_field = nullptr; // none without a key
    const char *message_label, *message_field, *panel2, *encrypt, *decrypt, *panel3, *output_field,
        *info;
};

struct WindowRow {
    ciphers::CipherId cipher;

    // The main window: the cipher's button, whose text is its caption, and the
    // four-line description beside it. Places count from the inner edge of
    // the main window's panel border.
    const char *button_name;
    int button_y;
    QRgb hover_background, hover_text;
    const char *description_name;
    QPoint description_place;
    const char *description; // UTF-8; trailing spaces of a line belong to it

    // The analysis window's sentences name the cipher (UTF-8): its owner's
    // name as in «в таблице Плейфера», and the cipher as in «это не шифр Плейфера».
    const char *of_whom;
    const char *cipher_name;

    // The cipher window.
    const char *title; // UTF-8
    QTextOption::WrapMode key_wrap = QTextOption::WrapAnywhere;
    int suffix_line_breaks; // appended to every result
    QSize reference_size;   // laid out for its reference text
    CipherWindowNames names;
};

const WindowRow &window_row(ciphers::CipherId cipher);

// The cipher's caption as the windows show it.
QString caption_of(ciphers::CipherId cipher);

// The row's names for the analysis window's sentences, as QStrings.
QString of_whom(ciphers::CipherId cipher);     // «Плейфера»
QString cipher_name(ciphers::CipherId cipher); // «шифр Плейфера»

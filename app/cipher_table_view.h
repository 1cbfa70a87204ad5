// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A cipher's table (tables/cipher_tables.h) drawn in a table widget, as the
// «Таблица» and «Пошагово» tabs show it: alphabets and numbers in the labels'
// colour, the key's characters on yellow, each cell naming its character and
// place in its tooltip.
#pragma once

#include "tables/cipher_tables.h"

#include <QString>

class QTableWidget;

// The look every cipher table shares; called once.
void set_up_cipher_table(QTableWidget *view);

// Fills the view with the table; returns the view's column of the rows'
// first cells (1 when the rows are labelled, else 0).
int show_cipher_table(QTableWidget *view, const tables::CipherTable &table);

// A character as a cell shows it: the space as «␣».
QString shown_in_cell(char32_t c);

// «буква «ш»», «цифра «3»», «пробел», «знак «,»».
QString character_name(char32_t c);

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copying what the analysis window shows: lists and tables as text, a line
// per row and a tab between cells, so that they paste into a spreadsheet or a
// note as they stand; charts as images.
#pragma once

#include <QString>

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The row's visible columns.
QString tree_line(const QTreeWidget *tree, const QTreeWidgetItem *item);
// The header's line, then every row's.
QString tree_text(const QTreeWidget *tree);
// Every row of the table; an empty cell stays an empty place between tabs.
QString table_text(const QTableWidget *table);

void copy_text(const QString &text);
void copy_image(QWidget *widget); // as drawn now

// Every table and chart inside `area`, those made later too, gets a menu to
// copy it (tables as text, charts as images); Ctrl+C copies the table that
// has the keyboard focus, else the first table or chart shown.
void add_copying(QWidget *area);

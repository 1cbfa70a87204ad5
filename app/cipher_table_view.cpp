// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cipher_table_view.h"

#include "cipher_table_tab.h"
#include "colours.h"
#include "fonts.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int cell_side = 22;       // Caesar's, Atbash's and Vigenère's tables
constexpr int least_grid_cell = 40; // the grid's cells, which share the tab's room
constexpr int gap_height = 8;       // the empty row between two alphabets

QString capitalised(QString text) {
    text.front() = text.front().toUpper();
    return text;
}

QTableWidgetItem *cell_item(const QString &text, Colours colours) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(colours.background);
    item->setForeground(colours.text);
    return item;
}

// Alphabets and numbers in the labels' colour, the key's characters in
// black on yellow, the rest in the fields' azure.
Colours colours_of(const tables::TableRow &row, const tables::TableCell &cell) {
    if (cell.from_key)
        return {QColor(x11("yellow")), QColor(x11("black"))};
    if (row.heading)
        return {QColor(x11("black")), QColor(x11("pale goldenrod"))};
    return {QColor(x11("black")), QColor(x11("azure"))};
}

// What a cell's tooltip says: its character and its place. In a grid, the
// place is its row and column (Polybius's coordinates); in the other tables,
// the character of the alphabet above that it stands for.
QString grid_tooltip(const tables::CipherTable &table, std::size_t r, std::size_t c) {
    const tables::TableRow &row = table.rows[r];
    const bool numbered = !row.label.empty();
    const std::size_t grid_row = numbered ? r : r + 1; // Polybius's first row holds the numbers
    QString text = QStringLiteral("%1: строка %2, столбец %3")
                       .arg(capitalised(character_name(row.cells[c].character)))
                       .arg(grid_row)
                       .arg(c + 1);
    if (numbered)
        text += QStringLiteral(", координаты %1%2").arg(grid_row).arg(c + 1);
    return text;
}

QString alphabet_tooltip(const tables::TableRow &heading, const tables::TableRow &row,
                         std::size_t c) {
    QString text = capitalised(character_name(row.cells[c].character));
    if (row.heading)
        return text + QStringLiteral(": место %1 в алфавите").arg(c + 1);
    if (c < heading.cells.size())
        text += QStringLiteral(": ею шифруется %1").arg(character_name(heading.cells[c].character));
    if (!row.label.empty())
        text += QStringLiteral(" при букве ключа «%1»").arg(QString::fromStdU32String(row.label));
    return text;
}

QString label_tooltip(const tables::CipherTable &table, const tables::TableRow &row) {
    if (table.grid)
        return QStringLiteral("Номер строки %1").arg(QString::fromStdU32String(row.label));
    return QStringLiteral("Буква ключа «%1»").arg(QString::fromStdU32String(row.label));
}

} // namespace

QString shown_in_cell(char32_t c) {
    return c == U' ' ? QString(CipherTableTab::space_shown) : QString::fromStdU32String({c});
}

QString character_name(char32_t c) {
    const QString character = QString::fromStdU32String({c});
    if (c == U' ')
        return QStringLiteral("пробел");
    if (character.front().isLetter())
        return QStringLiteral("буква «%1»").arg(character);
    if (character.front().isDigit())
        return QStringLiteral("цифра «%1»").arg(character);
    return QStringLiteral("знак «%1»").arg(character);
}

void set_up_cipher_table(QTableWidget *view) {
    view->setAccessibleName(QStringLiteral("Таблица шифра"));
    view->setFont(verdana(13));
    set_colours(view, {QColor(x11("black")), QColor(x11("azure"))});
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(true);
    view->setGridStyle(Qt::SolidLine);
    // The style draws the cell lines in a shade of the window colour.
    QPalette lines = view->palette();
    lines.setColor(QPalette::Window, QColor(x11("grey")));
    view->setPalette(lines);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->horizontalHeader()->setMinimumSectionSize(cell_side);
    view->verticalHeader()->setMinimumSectionSize(gap_height);
    view->verticalHeader()->setDefaultSectionSize(cell_side + 4);
}

int show_cipher_table(QTableWidget *view, const tables::CipherTable &table) {
    const bool labelled = std::any_of(table.rows.begin(), table.rows.end(),
                                      [](const auto &row) { return !row.label.empty(); });
    const int first_cell = labelled ? 1 : 0;
    std::size_t widest = 0;
    for (const tables::TableRow &row : table.rows)
        widest = std::max(widest, row.cells.size());

    // A grid shares the whole tab out among its cells; the alphabets keep
    // their rows' height and share its width.
    view->setFont(verdana(table.grid ? 20 : 13));
    view->horizontalHeader()->setMinimumSectionSize(table.grid ? least_grid_cell : cell_side);
    view->verticalHeader()->setSectionResizeMode(table.grid ? QHeaderView::Stretch
                                                            : QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(table.grid ? least_grid_cell : gap_height);

    view->clear();
    view->setRowCount(static_cast<int>(table.rows.size()));
    view->setColumnCount(first_cell + static_cast<int>(widest));
    const tables::TableRow *heading = nullptr; // the alphabet above
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const tables::TableRow &row = table.rows[r];
        const int at = static_cast<int>(r);
        if (row.heading)
            heading = &row;
        if (!table.grid)
            view->setRowHeight(at, row.cells.empty() ? gap_height : cell_side + 4);
        if (labelled) {
            QTableWidgetItem *label = cell_item(QString::fromStdU32String(row.label),
                                                {QColor(x11("grey11")), QColor(x11("yellow"))});
            if (!row.label.empty())
                label->setToolTip(label_tooltip(table, row));
            view->setItem(at, 0, label);
        }
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            QTableWidgetItem *item =
                cell_item(shown_in_cell(row.cells[c].character), colours_of(row, row.cells[c]));
            if (table.grid && row.heading)
                item->setToolTip(QStringLiteral("Номер столбца %1").arg(c + 1));
            else if (table.grid)
                item->setToolTip(grid_tooltip(table, r, c));
            else if (heading)
                item->setToolTip(alphabet_tooltip(*heading, row, c));
            view->setItem(at, first_cell + static_cast<int>(c), item);
        }
    }
    return first_cell;
}

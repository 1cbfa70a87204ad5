// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cipher_table_tab.h"

#include "cipher_fields.h"
#include "colours.h"
#include "fonts.h"
#include "tables/cipher_tables.h"
#include "widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int cell_side = 22;       // Caesar's, Atbash's and Vigenère's tables
constexpr int least_grid_cell = 40; // the grid's cells, which share the tab's room
constexpr int gap_height = 8;       // the empty row between two alphabets
constexpr int pause_ms = 300;       // after the last edit of the message
constexpr int longest_list = 200;   // set-aside characters listed at most

QString shown(char32_t c) {
    return c == U' ' ? QString(CipherTableTab::space_shown) : QString::fromStdU32String({c});
}

QString listed(std::u32string_view characters) {
    QStringList items;
    for (char32_t c : characters.substr(0, longest_list))
        items << (c == U'\t' ? QStringLiteral("табуляция") : shown(c));
    return items.join(u' ') + (characters.size() > longest_list ? QStringLiteral(" …") : QString());
}

// «буква «ш»», «цифра «3»», «пробел», «знак «,»».
QString name_of(char32_t c) {
    const QString character = QString::fromStdU32String({c});
    if (c == U' ')
        return QStringLiteral("пробел");
    if (character.front().isLetter())
        return QStringLiteral("буква «%1»").arg(character);
    if (character.front().isDigit())
        return QStringLiteral("цифра «%1»").arg(character);
    return QStringLiteral("знак «%1»").arg(character);
}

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
                       .arg(capitalised(name_of(row.cells[c].character)))
                       .arg(grid_row)
                       .arg(c + 1);
    if (numbered)
        text += QStringLiteral(", координаты %1%2").arg(grid_row).arg(c + 1);
    return text;
}

QString alphabet_tooltip(const tables::TableRow &heading, const tables::TableRow &row,
                         std::size_t c) {
    QString text = capitalised(name_of(row.cells[c].character));
    if (row.heading)
        return text + QStringLiteral(": место %1 в алфавите").arg(c + 1);
    if (c < heading.cells.size())
        text += QStringLiteral(": ею шифруется %1").arg(name_of(heading.cells[c].character));
    if (!row.label.empty())
        text += QStringLiteral(" при букве ключа «%1»").arg(QString::fromStdU32String(row.label));
    return text;
}

QString label_tooltip(const tables::CipherTable &table, const tables::TableRow &row) {
    if (table.grid)
        return QStringLiteral("Номер строки %1").arg(QString::fromStdU32String(row.label));
    return QStringLiteral("Буква ключа «%1»").arg(QString::fromStdU32String(row.label));
}

QString key_note_text(const tables::CipherTable &table, ciphers::KeyKind key) {
    QStringList lines;
    if (!table.key_read)
        lines << (key == ciphers::KeyKind::shift
                      ? QStringLiteral("Шаг сдвига не прочитан: введите целое число.")
                      : QStringLiteral("В кодовом слове нет ни одной буквы: шифр его не примет."));
    if (!table.key_set_aside.empty())
        lines << QStringLiteral("Шифр не берёт из ключа: ") + listed(table.key_set_aside);
    return lines.join(u'\n');
}

} // namespace

CipherTableTab::CipherTableTab(CipherFields &fields)
    : fields_(fields), table_(new QTableWidget(this)),
      key_note_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      message_note_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      message_changed_(new QTimer(this)) {
    set_background(this, QColor(x11("cyan2")));
    table_->setAccessibleName(QStringLiteral("Таблица шифра"));
    table_->setFont(verdana(13));
    set_colours(table_, {QColor(x11("black")), QColor(x11("azure"))});
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setShowGrid(true);
    table_->setGridStyle(Qt::SolidLine);
    // The style draws the cell lines in a shade of the window colour.
    QPalette lines = table_->palette();
    lines.setColor(QPalette::Window, QColor(x11("grey")));
    table_->setPalette(lines);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumSectionSize(cell_side);
    table_->verticalHeader()->setMinimumSectionSize(gap_height);
    table_->verticalHeader()->setDefaultSectionSize(cell_side + 4);
    for (QLabel *note : {key_note_, message_note_}) {
        note->setFont(verdana(12));
        note->setWordWrap(true);
        note->setMargin(button_padding);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(table_, 1);
    layout->addWidget(key_note_);
    layout->addWidget(message_note_);

    message_changed_->setSingleShot(true);
    message_changed_->setInterval(pause_ms);
    connect(message_changed_, &QTimer::timeout, this, &CipherTableTab::show_set_aside);
    connect(&fields_, &CipherFields::message_changed, message_changed_,
            qOverload<>(&QTimer::start));
    connect(&fields_, &CipherFields::key_changed, this, &CipherTableTab::show_table);
    show_table();
    show_set_aside();
}

void CipherTableTab::show_table() {
    const tables::CipherTable table = tables::cipher_table(fields_.cipher(), fields_.key_text());
    const bool labelled = std::any_of(table.rows.begin(), table.rows.end(),
                                      [](const auto &row) { return !row.label.empty(); });
    const int first_cell = labelled ? 1 : 0;
    std::size_t widest = 0;
    for (const tables::TableRow &row : table.rows)
        widest = std::max(widest, row.cells.size());

    // A grid shares the whole tab out among its cells; the alphabets keep
    // their rows' height and share its width.
    table_->setFont(verdana(table.grid ? 20 : 13));
    table_->horizontalHeader()->setMinimumSectionSize(table.grid ? least_grid_cell : cell_side);
    table_->verticalHeader()->setSectionResizeMode(table.grid ? QHeaderView::Stretch
                                                              : QHeaderView::Fixed);
    table_->verticalHeader()->setMinimumSectionSize(table.grid ? least_grid_cell : gap_height);

    table_->clear();
    table_->setRowCount(static_cast<int>(table.rows.size()));
    table_->setColumnCount(first_cell + static_cast<int>(widest));
    const tables::TableRow *heading = nullptr; // the alphabet above
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const tables::TableRow &row = table.rows[r];
        const int at = static_cast<int>(r);
        if (row.heading)
            heading = &row;
        if (!table.grid)
            table_->setRowHeight(at, row.cells.empty() ? gap_height : cell_side + 4);
        if (labelled) {
            QTableWidgetItem *label = cell_item(QString::fromStdU32String(row.label),
                                                {QColor(x11("grey11")), QColor(x11("yellow"))});
            if (!row.label.empty())
                label->setToolTip(label_tooltip(table, row));
            table_->setItem(at, 0, label);
        }
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            QTableWidgetItem *item =
                cell_item(shown(row.cells[c].character), colours_of(row, row.cells[c]));
            if (table.grid && row.heading)
                item->setToolTip(QStringLiteral("Номер столбца %1").arg(c + 1));
            else if (table.grid)
                item->setToolTip(grid_tooltip(table, r, c));
            else if (heading)
                item->setToolTip(alphabet_tooltip(*heading, row, c));
            table_->setItem(at, first_cell + static_cast<int>(c), item);
        }
    }
    const QString note = key_note_text(table, ciphers::cipher(fields_.cipher()).key);
    key_note_->setText(note);
    key_note_->setVisible(!note.isEmpty());
}

void CipherTableTab::show_set_aside() {
    const ciphers::CipherId cipher = fields_.cipher();
    const std::u32string message = fields_.message_text();
    const std::u32string aside = tables::characters_set_aside(cipher, message);
    const bool put_back =
        tables::unhandled_characters(cipher) == tables::Unhandled::set_aside_and_put_back;
    if (message.size() <= 1)
        message_note_->setText(QStringLiteral("Сообщение пусто."));
    else if (aside.empty())
        message_note_->setText(QStringLiteral("Шифр возьмёт каждый знак сообщения."));
    else
        message_note_->setText((put_back ? QStringLiteral("Шифр отложит и вернёт на место: ")
                                         : QStringLiteral("Шифр оставит как есть: ")) +
                               listed(aside));
}

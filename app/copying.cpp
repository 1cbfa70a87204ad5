// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "copying.h"

#include "coincidence_chart.h"
#include "frequency_chart.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

bool is_chart(const QWidget *widget) {
    return qobject_cast<const FrequencyChart *>(widget) != nullptr ||
           qobject_cast<const CoincidenceChart *>(widget) != nullptr;
}

// The table or chart that holds `widget`, up to `area`.
QWidget *copied_around(QWidget *widget, const QWidget *area) {
    for (; widget && widget != area; widget = widget->parentWidget())
        if (qobject_cast<QTableWidget *>(widget) || is_chart(widget))
            return widget;
    return nullptr;
}

void copy(QWidget *shown) {
    if (const auto *table = qobject_cast<const QTableWidget *>(shown))
        copy_text(table_text(table));
    else if (shown)
        copy_image(shown);
}

// What Ctrl+C copies: the focused table, else the first table or chart shown.
QWidget *copied_by_keyboard(QWidget *area) {
    if (QWidget *focused = copied_around(QApplication::focusWidget(), area);
        focused && area->isAncestorOf(focused))
        return focused;
    for (QWidget *child : area->findChildren<QWidget *>())
        if (child->isVisible() && (qobject_cast<QTableWidget *>(child) || is_chart(child)))
            return child;
    return nullptr;
}

// The menu of whatever table or chart the context menu was asked over.
class CopyMenu : public QObject {
  public:
    explicit CopyMenu(QWidget *area) : QObject(area), area_(area) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != area_ || event->type() != QEvent::ContextMenu)
            return false;
        const auto *asked = static_cast<QContextMenuEvent *>(event);
        QWidget *shown = copied_around(area_->childAt(asked->pos()), area_);
        if (!shown)
            return false;
        QMenu menu;
        menu.addAction(qobject_cast<QTableWidget *>(shown)
                           ? QStringLiteral("Копировать таблицу")
                           : QStringLiteral("Копировать как изображение"),
                       [shown] { copy(shown); });
        menu.exec(asked->globalPos());
        return true;
    }

  private:
    QWidget *area_;
};

} // namespace

QString tree_line(const QTreeWidget *tree, const QTreeWidgetItem *item) {
    QStringList cells;
    for (int column = 0; column < tree->columnCount(); ++column)
        if (!tree->isColumnHidden(column))
            cells << item->text(column);
    return cells.join(u'\t');
}

QString tree_text(const QTreeWidget *tree) {
    QStringList lines{tree_line(tree, tree->headerItem())};
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        lines << tree_line(tree, tree->topLevelItem(row));
    return lines.join(u'\n') + u'\n';
}

QString table_text(const QTableWidget *table) {
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            if (!table->isColumnHidden(column)) {
                const QTableWidgetItem *item = table->item(row, column);
                cells << (item ? item->text() : QString());
            }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

void copy_text(const QString &text) {
    QApplication::clipboard()->setText(text);
}

void copy_image(QWidget *widget) {
    QApplication::clipboard()->setImage(widget->grab().toImage());
}

void add_copying(QWidget *area) {
    area->installEventFilter(new CopyMenu(area));
    auto *shortcut = new QShortcut(QKeySequence::Copy, area);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, area,
                     [area] { copy(copied_by_keyboard(area)); });
}

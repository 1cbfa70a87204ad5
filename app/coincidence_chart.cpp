// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coincidence_chart.h"

#include "colours.h"
#include "fonts.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int margin = 8;
constexpr int title_height = 20;
constexpr int label_height = 18; // the lengths under the bars

} // namespace

CoincidenceChart::CoincidenceChart(QWidget *parent) : QWidget(parent) {
    set_colours(this, {QColor(x11("black")), QColor(x11("pale goldenrod"))});
    setFont(verdana(10));
    setAccessibleName(QStringLiteral("Индекс совпадений по длине ключа"));
}

void CoincidenceChart::set_lengths(std::vector<analysis::KeyLengthEvidence> lengths) {
    lengths_ = std::move(lengths);
    update();
}

QSize CoincidenceChart::minimumSizeHint() const {
    return {400, 130};
}

void CoincidenceChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(area.topLeft(), QSize(area.width(), title_height)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Индекс совпадений для длин ключа 1–%1; жёлтым — длины, "
                                    "которые пробует подбор ключа")
                         .arg(longest));
    if (lengths_.empty())
        return;
    const QRect plot(area.left(), area.top() + title_height, area.width(),
                     area.height() - title_height - label_height);
    double highest = 0;
    for (const analysis::KeyLengthEvidence &length : lengths_)
        highest = std::max(highest, length.coincidence);
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(lengths_.size());
    const int bar = std::max(1, static_cast<int>(slot * 0.6));
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const int x = plot.left() + static_cast<int>(static_cast<double>(i) * slot);
        const int height =
            highest > 0 ? static_cast<int>(lengths_[i].coincidence / highest * plot.height()) : 0;
        painter.fillRect(
            QRect(x + static_cast<int>(slot * 0.2), plot.bottom() - height + 1, bar, height),
            QColor(lengths_[i].tried ? x11("yellow") : x11("azure")));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(x, plot.bottom() + 2, static_cast<int>(slot), label_height),
                         Qt::AlignCenter, QString::number(lengths_[i].length));
    }
}

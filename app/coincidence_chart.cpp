// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coincidence_chart.h"

#include "colours.h"
#include "fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int margin = 8;
constexpr int title_height = 20;
constexpr int label_height = 18;    // the lengths under the bars
constexpr int value_height = 14;    // the values above them
constexpr int reference_width = 44; // the lines' names at the right
// A likely length's columns lie at least this share of the way from random
// letters to prose: a key's length and its multiples do; a divisor of the
// key's length, whose columns mix several key letters, lies lower.
constexpr double likely_share = 2.0 / 3;

// In percent with one decimal, as the values are small: «5,5».
QString value_text(double coincidence) {
    return QString::number(coincidence * 100, 'f', 1).replace(u'.', u',');
}

} // namespace

CoincidenceChart::CoincidenceChart(QWidget *parent) : QWidget(parent) {
    set_colours(this, {QColor(x11("black")), QColor(x11("pale goldenrod"))});
    setFont(verdana(10));
    setAccessibleName(QStringLiteral("Индекс совпадений по длине ключа"));
}

void CoincidenceChart::set_lengths(std::vector<analysis::KeyLengthEvidence> lengths,
                                   std::optional<analysis::CoincidenceReferences> references) {
    lengths_ = std::move(lengths);
    references_ = references;
    update();
}

bool CoincidenceChart::likely(std::size_t length) const {
    if (length == 0 || length > lengths_.size())
        return false;
    const analysis::KeyLengthEvidence &evidence = lengths_[length - 1];
    if (!references_ || references_->random <= 0)
        return evidence.tried;
    const double prose = references_->language == analysis::Language::russian
                             ? references_->russian
                             : references_->english;
    return evidence.coincidence >=
           references_->random + likely_share * (prose - references_->random);
}

std::vector<std::size_t> CoincidenceChart::likely_lengths() const {
    std::vector<std::size_t> likely_ones;
    for (const analysis::KeyLengthEvidence &evidence : lengths_)
        if (likely(evidence.length))
            likely_ones.push_back(evidence.length);
    return likely_ones;
}

void CoincidenceChart::set_chosen(std::size_t length) {
    chosen_ = length;
    update();
}

QSize CoincidenceChart::minimumSizeHint() const {
    return {400, 150};
}

QRect CoincidenceChart::plot_area() const {
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int right = references_ ? reference_width : 0;
    return {area.left(), area.top() + title_height + value_height, area.width() - right,
            area.height() - title_height - value_height - label_height};
}

double CoincidenceChart::top_value() const {
    double highest = 0;
    for (const analysis::KeyLengthEvidence &length : lengths_)
        highest = std::max(highest, length.coincidence);
    if (references_)
        highest = std::max({highest, references_->russian, references_->english});
    return highest;
}

// A dashed line across the bars and its name at the right; `taken` holds the
// names' places so far, and a name that would cover one moves clear of it.
void CoincidenceChart::draw_reference(QPainter &painter, QRect plot, double value, QColor colour,
                                      const QString &name, std::vector<int> &taken) const {
    const double top = top_value();
    if (top <= 0 || value <= 0)
        return;
    const int y = plot.bottom() - static_cast<int>(value / top * plot.height());
    painter.setPen(QPen(colour, 1, Qt::DashLine));
    painter.drawLine(plot.left(), y, plot.right(), y);
    int name_y = y;
    for (int other : taken)
        if (std::abs(name_y - other) < value_height)
            name_y = other + (name_y < other ? -value_height : value_height);
    taken.push_back(name_y);
    painter.setPen(colour);
    painter.drawText(
        QRect(plot.right() + 4, name_y - value_height / 2, reference_width, value_height),
        Qt::AlignLeft | Qt::AlignVCenter, name);
}

void CoincidenceChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    painter.drawText(QRect(area.topLeft(), QSize(area.width(), title_height)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     references_ ? QStringLiteral("Индекс совпадений, %; жёлтым — вероятные длины "
                                                  "ключа; пунктир — текст и случайные знаки")
                                 : QStringLiteral("Индекс совпадений для длин ключа 1–%1; жёлтым — "
                                                  "длины, которые пробует подбор ключа")
                                       .arg(longest));
    if (lengths_.empty())
        return;
    const QRect plot = plot_area();
    const double top = top_value();
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(lengths_.size());
    const int bar = std::max(1, static_cast<int>(slot * 0.6));
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const analysis::KeyLengthEvidence &evidence = lengths_[i];
        const int x = plot.left() + static_cast<int>(static_cast<double>(i) * slot);
        const int height =
            top > 0 ? static_cast<int>(evidence.coincidence / top * plot.height()) : 0;
        const QRect column(x + static_cast<int>(slot * 0.2), plot.bottom() - height + 1, bar,
                           height);
        painter.fillRect(column, QColor(likely(evidence.length) ? x11("yellow") : x11("azure")));
        if (evidence.length == chosen_) {
            painter.setPen(QPen(QColor(x11("red3")), 2));
            painter.drawRect(column.adjusted(-1, -1, 0, 0));
        }
        painter.setPen(ink);
        painter.drawText(
            QRect(x, column.top() - value_height, static_cast<int>(slot), value_height),
            Qt::AlignHCenter | Qt::AlignBottom, value_text(evidence.coincidence));
        painter.drawText(QRect(x, plot.bottom() + 2, static_cast<int>(slot), label_height),
                         Qt::AlignCenter, QString::number(evidence.length));
    }
    if (references_) {
        std::vector<int> taken;
        draw_reference(painter, plot, references_->russian, QColor(x11("cyan2")),
                       QStringLiteral("рус."), taken);
        draw_reference(painter, plot, references_->english, QColor(x11("gold")),
                       QStringLiteral("англ."), taken);
        draw_reference(painter, plot, references_->random, QColor(x11("red3")),
                       QStringLiteral("случ."), taken);
    }
}

void CoincidenceChart::mousePressEvent(QMouseEvent *event) {
    const QRect plot = plot_area();
    if (lengths_.empty() || event->position().x() < plot.left() ||
        event->position().x() >= plot.right())
        return QWidget::mousePressEvent(event);
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(lengths_.size());
    const auto length = static_cast<std::size_t>((event->position().x() - plot.left()) / slot) + 1;
    set_chosen(std::min(length, lengths_.size()));
    emit length_chosen(chosen_);
}

void CoincidenceChart::keyPressEvent(QKeyEvent *event) {
    const std::size_t count = lengths_.size();
    std::size_t length = chosen_;
    switch (event->key()) {
    case Qt::Key_Left:
        length = length > 1 ? length - 1 : 1;
        break;
    case Qt::Key_Right:
        length = std::min(length + 1, count);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    if (count == 0 || length == chosen_)
        return;
    set_chosen(length);
    emit length_chosen(chosen_);
}

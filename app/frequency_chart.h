// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bar chart of letter frequencies: for each letter of a language, the
// message's share beside the language's own, drawn with QPainter in the
// program's colours. Painted here rather than with Qt Charts: two bar series
// take a few dozen lines, where Qt Charts would add a package and a theme whose
// colours, fonts and margins would all have to be overridden to match.
#pragma once

#include "tables/letter_frequencies.h"

#include <QWidget>

#include <optional>

class FrequencyChart : public QWidget {
    Q_OBJECT

  public:
    explicit FrequencyChart(QWidget *parent);

    void set_frequencies(std::optional<tables::LetterFrequencies> frequencies);
    const std::optional<tables::LetterFrequencies> &frequencies() const { return frequencies_; }

    // What the legend calls the text's bars: «сообщение» unless told.
    void set_text_name(const QString &name) { text_name_ = name; }

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void draw_legend(QPainter &painter, QRect area) const;
    void draw_bars(QPainter &painter, QRect area) const;

    std::optional<tables::LetterFrequencies> frequencies_;
    QString text_name_ = QStringLiteral("сообщение");
};

// The language's name as the chart's legend gives it.
QString language_name(analysis::Language language);

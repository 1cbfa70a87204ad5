// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bar chart of the index of coincidence for each key length, each bar with
// its value, and lines where Russian and English prose and random letters of
// the same make-up would lie: the likely key lengths, those whose columns
// read well nearer prose than random letters, in yellow, the others in azure.
// A click (or the arrow keys and Return) chooses a length.
#pragma once

#include "analysis/vigenere_key_lengths.h"
#include "analysis/vigenere_lessons.h"

#include <QWidget>

#include <optional>
#include <vector>

class CoincidenceChart : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t longest = 20; // the key lengths shown

    explicit CoincidenceChart(QWidget *parent);

    void set_lengths(std::vector<analysis::KeyLengthEvidence> lengths,
                     std::optional<analysis::CoincidenceReferences> references = std::nullopt);
    const std::vector<analysis::KeyLengthEvidence> &lengths() const { return lengths_; }

    // Whether a length's columns read nearer its language's prose than random
    // letters; without references, whether the key search tries it.
    bool likely(std::size_t length) const;
    std::vector<std::size_t> likely_lengths() const;

    // The length marked as chosen (0: none); set_lengths keeps it.
    void set_chosen(std::size_t length);
    std::size_t chosen() const { return chosen_; }

    QSize minimumSizeHint() const override;

  signals:
    void length_chosen(std::size_t length); // by the user

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QRect plot_area() const;
    double top_value() const;
    void draw_reference(QPainter &painter, QRect plot, double value, QColor colour,
                        const QString &name, std::vector<int> &taken) const;

    std::vector<analysis::KeyLengthEvidence> lengths_;
    std::optional<analysis::CoincidenceReferences> references_;
    std::size_t chosen_ = 0;
};

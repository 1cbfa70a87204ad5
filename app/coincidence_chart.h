// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small bar chart of the index of coincidence for each key length, the
// lengths the Vigenère key search tries in yellow, the others in azure: what
// the search reads from the text about the key's length.
#pragma once

#include "analysis/vigenere_key_lengths.h"

#include <QWidget>

#include <vector>

class CoincidenceChart : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t longest = 20; // the key lengths shown

    explicit CoincidenceChart(QWidget *parent);

    void set_lengths(std::vector<analysis::KeyLengthEvidence> lengths);
    const std::vector<analysis::KeyLengthEvidence> &lengths() const { return lengths_; }

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::vector<analysis::KeyLengthEvidence> lengths_;
};

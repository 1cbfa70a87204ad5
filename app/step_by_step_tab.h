// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window's «Пошагово» tab: the message taken through the cipher
// one step at a time, forwards and backwards, with the key as it stands in
// the key field. Each step lights the cells it reads and writes in the
// cipher's table, names its rule and adds its piece to the result. It reads
// the cipher window's fields and never changes them.
#pragma once

#include "colours.h"
#include "tables/cipher_steps.h"

#include <QWidget>

class CipherFields;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class QTimer;

class StepByStepTab : public QWidget {
    Q_OBJECT

  public:
    explicit StepByStepTab(CipherFields &fields);

    // A longer message is walked through its first characters only.
    static constexpr std::size_t longest_walk = 2000;

    QTableWidget *table() const { return table_; }
    QLabel *rule() const { return rule_; } // what the step does, in words
    QTextEdit *result() const { return result_; }
    QLabel *coordinates() const { return coordinates_; } // Polybius's digits
    QPushButton *back() const { return back_; }
    QPushButton *forward() const { return forward_; }
    QRadioButton *encrypting() const { return encrypting_; }
    QRadioButton *decrypting() const { return decrypting_; }

    // The cells a step reads, writes, or both.
    static QColor read_colour() { return QColor(x11("blue2")); }
    static QColor written_colour() { return QColor(x11("red3")); }
    static QColor both_colour() { return QColor(x11("purple")); }

    const tables::StepWalk &walk() const { return walk_; }
    std::size_t steps_taken() const { return taken_; } // 0: none yet

  public slots:
    void step_forward();
    void step_back();
    void to_start();
    void read_fields(); // the walk again, from the fields as they stand

  private:
    void show_step();
    void light(const std::vector<tables::Spot> &spots, QColor background);
    QString result_html() const;
    QString coordinates_html() const;

    CipherFields &fields_;
    QRadioButton *encrypting_, *decrypting_;
    QPushButton *start_, *back_, *forward_;
    QLabel *counter_;
    QTableWidget *table_;
    QLabel *rule_;
    QLabel *coordinates_;
    QTextEdit *result_;
    QTimer *message_changed_; // the message is read once typing pauses
    tables::StepWalk walk_;
    std::size_t taken_ = 0;
    int first_cell_column_ = 0;
    bool cut_ = false; // the message was longer than longest_walk
};

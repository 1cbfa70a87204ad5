// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vigenère's «Разбор ключа» tab: the key found the way it is taught. The
// index of coincidence for each key length beside the lines of prose and of
// random letters, with the likely lengths marked, and Kasiski's table of
// repeats, their distances and divisors; a length chosen (a click on its
// bar) splits the message into that many columns, each with the key letter
// its frequencies fit best and its letters, moved back by that letter, beside
// the language's. The key so built can be edited letter by letter and tried.
// The counting runs on a worker thread.
#pragma once

#include "analysis/vigenere_key_lengths.h"
#include "analysis/vigenere_lessons.h"

#include <QFutureWatcher>
#include <QWidget>

#include <string>

class CipherFields;
class CoincidenceChart;
class FrequencyChart;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

// What the worker counts for a message.
struct VigenereFindings {
    std::u32string text; // the part of the message counted
    std::vector<analysis::KeyLengthEvidence> lengths;
    analysis::CoincidenceReferences references;
    analysis::KasiskiTable kasiski;
};

class VigenereTab : public QWidget {
    Q_OBJECT

  public:
    explicit VigenereTab(CipherFields &fields);

    static constexpr std::size_t repeats_listed = 50;
    static constexpr std::size_t longest_counted = 20'000; // characters of the message

    CoincidenceChart *chart() const { return chart_; }
    QTableWidget *kasiski() const { return kasiski_; }
    QLabel *lengths_note() const { return lengths_note_; }
    QLineEdit *key() const { return key_; }
    QSpinBox *column() const { return column_; }
    QLabel *column_note() const { return column_note_; }
    FrequencyChart *profile() const { return profile_; }
    QLabel *preview() const { return preview_; }
    QPushButton *decrypt() const { return decrypt_; }

    // Whether the worker is counting: tests wait for it.
    bool counting() const { return watcher_.isRunning(); }

  public slots:
    void read_message(); // counts the message afresh, on the worker
    void choose_length(std::size_t length);

  signals:
    void counted(); // the findings are shown

  private:
    void show_findings(VigenereFindings findings);
    void show_kasiski();
    void show_column();
    void key_edited();
    void move_key_letter(int by);
    int key_value(std::size_t column) const;

    CipherFields &fields_;
    CoincidenceChart *chart_;
    QLabel *lengths_note_;
    QTableWidget *kasiski_;
    QLabel *key_label_;
    QLineEdit *key_;
    QPushButton *decrypt_;
    QSpinBox *column_;
    QPushButton *letter_back_, *letter_forward_;
    QLabel *column_note_;
    FrequencyChart *profile_;
    QLabel *preview_;
    QTimer *message_changed_;
    QFutureWatcher<VigenereFindings> watcher_;
    VigenereFindings findings_;
    analysis::VigenereColumns columns_;
};

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A cipher window's analysis window: key search, the cipher's table, the
// letter frequencies of its message and its steps through the cipher, in
// tabs (Vigenère's has one more, its key as a learner finds it); Escape closes it. A child
// window of its cipher window: one per cipher window, closed with it. It sees
// the cipher window only through CipherFields.
#pragma once

#include "key_search_tab.h"

#include <QWidget>

class CipherFields;
class CipherTableTab;
class FrequencyTab;
class QTabWidget;
class StepByStepTab;
class VigenereTab;

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // A window of `owner`'s, for the cipher and fields of `fields`, which
    // outlive it; `search` finds the keys.
    AnalysisWindow(CipherFields &fields, QWidget *owner,
                   KeySearchFunction search = analysis::crack);

    QTabWidget *tabs() const { return tabs_; }
    KeySearchTab *key_search() const { return key_search_; }
    CipherTableTab *table() const { return table_; }
    FrequencyTab *frequencies() const { return frequencies_; }
    StepByStepTab *steps() const { return steps_; }
    VigenereTab *vigenere() const { return vigenere_; } // Vigenère's window alone

  signals:
    // The key search tab's «Открыть в окне этого шифра», for the cipher window.
    void open_in_cipher_window(ciphers::CipherId cipher, const QString &message);

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes it

  private:
    QTabWidget *tabs_;
    KeySearchTab *key_search_;
    CipherTableTab *table_;
    FrequencyTab *frequencies_;
    StepByStepTab *steps_;
    VigenereTab *vigenere_ = nullptr;
};

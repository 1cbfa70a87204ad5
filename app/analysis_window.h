// A cipher window's analysis window: key search, the cipher's table and the
// letter frequencies of its message, in three tabs. A child window of its
// cipher window: one per cipher window, closed with it.
#pragma once

#include <QWidget>

class CipherTableTab;
class CipherWindow;
class FrequencyTab;
class KeySearchTab;
class QTabWidget;

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    explicit AnalysisWindow(CipherWindow *cipher_window);

    QTabWidget *tabs() const { return tabs_; }
    KeySearchTab *key_search() const { return key_search_; }
    CipherTableTab *table() const { return table_; }
    FrequencyTab *frequencies() const { return frequencies_; }

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    QTabWidget *tabs_;
    KeySearchTab *key_search_;
    CipherTableTab *table_;
    FrequencyTab *frequencies_;
};

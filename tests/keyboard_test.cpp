// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard in every window: Tab and Shift+Tab leave each text field with
// its text as it was, Ctrl+Tab types a tab, Return and Enter press the
// focused button, and the time limit is named by its label.
#include "app/analysis_window.h"
#include "app/cipher_window.h"
#include "app/key_search_tab.h"
#include "app/main_window.h"
#include "app/text_field.h"
#include "app/window_catalogue.h"
#include "window_testing.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using ciphers::CipherId;
using namespace window_testing;

Q_DECLARE_METATYPE(CipherId)

namespace {

void add_a_row_per_cipher() {
    QTest::addColumn<CipherId>("cipher");
    for (const ciphers::Cipher &cipher : ciphers::all_ciphers())
        QTest::newRow(std::string(cipher.name).c_str()) << cipher.id;
}

// Every text field of the cipher window and of its analysis window that the
// keyboard can reach (a read-only preview cannot be typed in, nor focused).
QList<TextField *> every_field(CipherWindow *window) {
    window->analysis_button()->click();
    QList<TextField *> fields;
    for (TextField *field : window->findChildren<TextField *>())
        if (field->focusPolicy() != Qt::NoFocus && field->isVisibleTo(field->window()))
            fields << field;
    return fields;
}

bool shows(QWidget *window) {
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }
    void tab_leaves_each_field_data() { add_a_row_per_cipher(); }
    void tab_leaves_each_field();
    void return_presses_the_focused_button_data();
    void return_presses_the_focused_button();
    void time_limit_has_its_label();
};

void KeyboardTest::tab_leaves_each_field() {
    QFETCH(CipherId, cipher);
    CipherWindow *window = open_cipher_window(cipher);
    const QList<TextField *> fields = every_field(window);
    QVERIFY(QTest::qWaitForWindowActive(window->analysis_window())); // as the button asks
    QVERIFY(fields.size() >= 2); // the message and the output, and the key but for Atbash
    for (TextField *field : fields) {
        QWidget *own_window = field->window();
        QVERIFY(shows(own_window));
        const QString name = field->accessibleName();
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            field->setPlainText(QStringLiteral("текст"));
            field->setFocus();
            QTRY_VERIFY2(field->hasFocus(), qPrintable(name));
            QTest::keyClick(field, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QVERIFY2(!field->hasFocus(), qPrintable(name));
            QCOMPARE(field->toPlainText(), QStringLiteral("текст"));
        }
        // Ctrl+Tab types the tab Tab no longer does, where typing is possible.
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY2(field->hasFocus(), qPrintable(name));
        QCOMPARE(field->toPlainText(),
                 field->isReadOnly() ? QStringLiteral("текст") : QStringLiteral("текст\t"));
    }
}

void KeyboardTest::return_presses_the_focused_button_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << static_cast<int>(Qt::Key_Return);
    QTest::newRow("Enter") << static_cast<int>(Qt::Key_Enter);
}

void KeyboardTest::return_presses_the_focused_button() {
    QFETCH(int, key);
    CipherWindow *window = open_cipher_window(CipherId::caesar);
    QVERIFY(shows(window));
    window->key_field()->setPlainText(QStringLiteral("3"));
    window->message_field()->setPlainText(QStringLiteral("абв"));
    auto *encrypt =
        named<QPushButton>(window, QString::fromLatin1(window_row(CipherId::caesar).names.encrypt));
    encrypt->setFocus();
    QTest::keyClick(encrypt, static_cast<Qt::Key>(key));
    QCOMPARE(window->output_field()->toPlainText(), QStringLiteral("где\n\n")); // with its suffix

    // The analysis button opens its window; the search's button searches.
    window->analysis_button()->setFocus();
    QTest::keyClick(window->analysis_button(), static_cast<Qt::Key>(key));
    QVERIFY(window->analysis_window() && window->analysis_window()->isVisible());
    KeySearchTab *search = window->analysis_window()->key_search();
    QSignalSpy ended(search, &KeySearchTab::search_ended);
    QVERIFY(shows(window->analysis_window()));
    search->find_button()->setFocus();
    QTest::keyClick(search->find_button(), static_cast<Qt::Key>(key));
    QVERIFY(search->searching() || ended.count() == 1);
    QTRY_VERIFY_WITH_TIMEOUT(!search->searching(), 60000);
    // A disabled button is not pressed.
    search->cancel_button()->setFocus();
    QSignalSpy clicked(search->cancel_button(), &QPushButton::clicked);
    QTest::keyClick(search->cancel_button(), static_cast<Qt::Key>(key));
    QCOMPARE(clicked.count(), 0);
}

void KeyboardTest::time_limit_has_its_label() {
    CipherWindow *window = open_cipher_window(CipherId::playfair);
    window->analysis_button()->click();
    KeySearchTab *search = window->analysis_window()->key_search();
    QCOMPARE(search->time_limit_label()->text(), QStringLiteral("Время поиска:"));
    QCOMPARE(search->time_limit_label()->buddy(), search->time_limit());
    QVERIFY(search->time_limit_label()->isVisibleTo(window->analysis_window()));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

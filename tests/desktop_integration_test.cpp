// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on a desktop: Qt's own texts in Russian, the program's name and
// icon on every window, and a click on a button leaving the typing where it was.
#include "app/cipher_window.h"
#include "app/desktop.h"
#include "app/main_window.h"
#include "app/reference_window.h"
#include "window_testing.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

using namespace window_testing;

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        set_up();
        set_up_desktop_identity();
    }
    void cleanup() { close_all_windows(); }
    void context_menu_speaks_russian();
    void windows_carry_the_program_icon();
    void clicking_a_button_keeps_typing_in_the_field_data();
    void clicking_a_button_keeps_typing_in_the_field();
};

namespace {

bool has_latin_letter(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

QPlainTextEdit *field_called(const QWidget *window, const QString &accessible_name) {
    for (QPlainTextEdit *field : window->findChildren<QPlainTextEdit *>())
        if (field->accessibleName() == accessible_name)
            return field;
    qWarning("no field called %s", qPrintable(accessible_name));
    return nullptr;
}

QPushButton *button_labelled(const QWidget *window, const QString &text) {
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    qWarning("no button labelled %s", qPrintable(text));
    return nullptr;
}

} // namespace

// Undo, Redo, Cut, Copy, Paste, Delete and Select All, each in Russian; the
// shortcut after the tab may keep its Latin key names.
void DesktopIntegrationTest::context_menu_speaks_russian() {
    CipherWindow *window = open_cipher_window(ciphers::CipherId::caesar);
    const QList<QPlainTextEdit *> fields = window->findChildren<QPlainTextEdit *>();
    QCOMPARE(fields.size(), 3);
    for (QPlainTextEdit *field : fields) {
        field->setPlainText(QStringLiteral("тайна")); // every action has something to act on
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        int named_actions = 0;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString name = action->text().section(u'\t', 0, 0);
            QVERIFY2(!name.isEmpty() && !has_latin_letter(name), qPrintable(action->text()));
            ++named_actions;
        }
        QCOMPARE(named_actions, 7);
    }
}

void DesktopIntegrationTest::windows_carry_the_program_icon() {
    // The name a compositor looks up is that of the desktop entry we install.
    QVERIFY(QFileInfo::exists(QStringLiteral(TAINOGRAF_PACKAGING_DIR "/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".desktop")));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tainograf"));

    const QImage drawing =
        QIcon(QStringLiteral(TAINOGRAF_PACKAGING_DIR "/tainograf.svg")).pixmap(48).toImage();
    QVERIFY(!drawing.isNull()); // needs Qt's SVG plugins
    auto *root = new MainWindow;
    root->show();
    root->Info();
    CipherWindow *cipher = open_cipher_window(ciphers::CipherId::vigenere);
    cipher->reference();
    const QWidget *windows[] = {root, child_windows<ReferenceWindow>(root).value(0), cipher,
                                child_windows<ReferenceWindow>(cipher).value(0)};
    for (const QWidget *window : windows) {
        QVERIFY(window);
        QCOMPARE(window->windowIcon().pixmap(48).toImage(), drawing);
    }
}

void DesktopIntegrationTest::clicking_a_button_keeps_typing_in_the_field_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("encrypt") << QStringLiteral("Зашифровать");
    QTest::newRow("decrypt") << QStringLiteral("Расшифровать");
}

// Afterwards the next letters go on into the message, and Space adds a space
// there instead of pressing the button again.
void DesktopIntegrationTest::clicking_a_button_keeps_typing_in_the_field() {
    QFETCH(QString, button);
    CipherWindow *window = open_cipher_window(ciphers::CipherId::atbash);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPlainTextEdit *message = field_called(window, QStringLiteral("Сообщение"));
    QPlainTextEdit *output = field_called(window, QStringLiteral("Результаты"));
    QPushButton *pressed = button_labelled(window, button);
    QVERIFY(message && output && pressed);
    message->setFocus();
    type(message, QStringLiteral("абв"));

    QTest::mouseClick(pressed, Qt::LeftButton);
    const QString results = output->toPlainText();
    QVERIFY(!results.isEmpty());
    QCOMPARE(QApplication::focusWidget(), message);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    type(QApplication::focusWidget(), QStringLiteral("г"));
    QCOMPARE(message->toPlainText(), QStringLiteral("абв г"));
    QCOMPARE(output->toPlainText(), results);
}

QTEST_MAIN(DesktopIntegrationTest)
#include "desktop_integration_test.moc"

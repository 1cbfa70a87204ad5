// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its shape, names, hover colours, the windows its buttons
// open, and how long the program and its windows live.
#include "app/cipher_window.h"
#include "app/colours.h"
#include "app/main_window.h"
#include "app/reference_texts.h"
#include "app/reference_window.h"
#include "window_testing.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

using namespace window_testing;

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }

    void window_and_panel();
    void buttons_data();
    void buttons();
    void descriptions_data();
    void descriptions();
    void description_letters();
    void stacking_order();
    void hover_colours_data();
    void hover_colours();
    void cipher_button_opens_new_independent_window_each_time();
    void help_opens_info_windows();
    void start_up_leaves_clipboard_and_keys_alone();
    void info_windows_close_with_main_window();
    void program_ends_when_main_and_cipher_windows_are_closed();
};

void MainWindowTest::window_and_panel() {
    MainWindow root;
    QCOMPARE(root.objectName(), QStringLiteral("root"));
    QCOMPARE(root.windowTitle(), QStringLiteral("ТАЙНОГРАФ"));
    QCOMPARE(root.minimumSize(), QSize(800, 700));
    QCOMPARE(root.maximumSize(), QSize(800, 700));
    QCOMPARE(root.palette().color(QPalette::Window), QColor(x11("cyan2")));
    QVERIFY(!root.accessibleName().isEmpty());

    auto *pole = named<QFrame>(&root, QStringLiteral("pole"));
    QVERIFY(pole);
    QCOMPARE(pole->geometry(), QRect(10, 10, 780, 680));
    QCOMPARE(pole->palette().color(QPalette::Window), QColor(x11("black")));
}

void MainWindowTest::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place"); // in the main window
    QTest::newRow("Caesar") << "knopka_Caesar"
                            << "Сдвиг Цезаря" << QPoint(25, 45);
    QTest::newRow("Atbash") << "knopka_Atbash"
                            << "Шифр Атбаш" << QPoint(25, 175);
    QTest::newRow("Vigenere") << "knopka_Vigenere"
                              << "Шифр Виженера" << QPoint(25, 305);
    QTest::newRow("Playfair") << "knopka_Playfair"
                              << "Квадрат Плейфера" << QPoint(25, 435);
    QTest::newRow("Polibiy") << "knopka_Polibiy"
                             << "Метод Полибия" << QPoint(25, 565);
    QTest::newRow("Help") << "knopka_Info"
                          << "Help" << QPoint(727, 13);
}

void MainWindowTest::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    MainWindow root;
    auto *button = named<QPushButton>(&root, name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->mapTo(&root, QPoint(0, 0)), place);
    QCOMPARE(button->palette().color(QPalette::Button), QColor(x11("grey11")));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(x11("yellow")));
    QVERIFY(!button->accessibleName().isEmpty());
    // The text fits: nothing of it is cut off.
    QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width());
}

void MainWindowTest::descriptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");               // in the main window
    QTest::addColumn<QList<int>>("trailing_spaces"); // of each of the four lines
    QTest::newRow("Caesar") << "lab_Caesar" << QPoint(275, 25) << QList<int>{1, 0, 1, 0};
    QTest::newRow("Atbash") << "lab_Atbash" << QPoint(275, 155) << QList<int>{1, 1, 0, 0};
    QTest::newRow("Vigenere") << "lab_Vigenere" << QPoint(275, 285) << QList<int>{1, 1, 0, 0};
    QTest::newRow("Playfair") << "lab_Playfair" << QPoint(275, 415) << QList<int>{1, 10, 0, 0};
    QTest::newRow("Polibiy") << "lab_Polibiy" << QPoint(274, 545) << QList<int>{0, 1, 1, 0};
}

void MainWindowTest::descriptions() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QList<int>, trailing_spaces);
    MainWindow root;
    auto *label = named<QLabel>(&root, name);
    QVERIFY(label);
    QCOMPARE(label->mapTo(&root, QPoint(0, 0)), place);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(x11("pale goldenrod")));
    QVERIFY(label->alignment() & Qt::AlignLeft);
    // The whole text shows, trailing spaces included, inside the panel.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->geometry().right() < label->parentWidget()->width());

    const QStringList lines = label->text().split(u'\n');
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QString &line = lines[i];
        const qsizetype kept = QStringView(line).trimmed().size();
        QVERIFY(!line.startsWith(u' '));
        QCOMPARE(line.size() - kept, trailing_spaces[i]);
    }
}

void MainWindowTest::description_letters() {
    MainWindow root;
    // The k of the shift is Latin; the dash of the Vigenère text an en dash.
    QVERIFY(named<QLabel>(&root, "lab_Caesar")->text().contains(QStringLiteral(" на k позиций")));
    const QString vigenere = named<QLabel>(&root, "lab_Vigenere")->text();
    QVERIFY(vigenere.contains(QStringLiteral("на k позиций")));
    QVERIFY(vigenere.contains(QStringLiteral("где k \u2013 место")));
}

void MainWindowTest::stacking_order() {
    MainWindow root;
    QStringList order;
    for (QObject *child : named<QFrame>(&root, "pole")->children())
        order << child->objectName();
    const QStringList expected{"knopka_Caesar",   "knopka_Atbash",  "knopka_Vigenere",
                               "knopka_Playfair", "knopka_Polibiy", "lab_Caesar",
                               "knopka_Info",     "lab_Atbash",     "lab_Vigenere",
                               "lab_Playfair",    "lab_Polibiy"};
    // Hover handlers are children too, but not widgets: keep the widgets only.
    order.removeAll(QString());
    QCOMPARE(order, expected);
}

void MainWindowTest::hover_colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    const QColor yellow(x11("yellow"));
    QTest::newRow("Caesar") << "knopka_Caesar" << QColor(x11("blue2")) << yellow;
    QTest::newRow("Atbash") << "knopka_Atbash" << QColor(x11("gold")) << QColor(x11("black"));
    QTest::newRow("Vigenere") << "knopka_Vigenere" << QColor(x11("red3")) << yellow;
    QTest::newRow("Playfair") << "knopka_Playfair" << QColor(x11("purple")) << yellow;
    QTest::newRow("Polibiy") << "knopka_Polibiy" << QColor(x11("grey")) << yellow;
    QTest::newRow("Help") << "knopka_Info" << QColor(x11("grey20")) << yellow;
}

void MainWindowTest::hover_colours() {
    QFETCH(QString, name);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    MainWindow root;
    auto *button = named<QPushButton>(&root, name);
    QVERIFY(button);
    for (int round = 0; round < 2; ++round) {
        pointer_enters(button);
        QCOMPARE(button->palette().color(QPalette::Button), background);
        QCOMPARE(button->palette().color(QPalette::ButtonText), text);
        pointer_leaves(button);
        QCOMPARE(button->palette().color(QPalette::Button), QColor(x11("grey11")));
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(x11("yellow")));
    }
}

void MainWindowTest::cipher_button_opens_new_independent_window_each_time() {
    auto *root = new MainWindow;
    root->show();
    auto *caesar = named<QPushButton>(root, "knopka_Caesar");
    caesar->click();
    caesar->click();
    named<QPushButton>(root, "knopka_Polibiy")->click();

    const QList<CipherWindow *> windows = open_windows<CipherWindow>();
    QCOMPARE(windows.size(), 3);
    QStringList names;
    for (CipherWindow *window : windows) {
        QVERIFY(!window->parentWidget());
        names << window->objectName();
    }
    names.sort();
    QCOMPARE(names, QStringList({"root_Ceasar", "root_Ceasar", "root_Polibiy"}));

    // Text typed in one Caesar window does not appear in the other.
    QList<QPlainTextEdit *> messages;
    for (CipherWindow *window : windows)
        if (window->objectName() == QLatin1String("root_Ceasar"))
            messages << named<QPlainTextEdit>(window, "vvod_Text_Ceasar");
    type(messages[0], QStringLiteral("тайна"));
    QCOMPARE(messages[0]->toPlainText(), QStringLiteral("тайна"));
    QVERIFY(messages[1]->toPlainText().isEmpty());
}

void MainWindowTest::help_opens_info_windows() {
    auto *root = new MainWindow;
    root->show();
    auto *help = named<QPushButton>(root, "knopka_Info");
    for (int press = 0; press < 3; ++press)
        help->click();
    QList<ReferenceWindow *> infos = child_windows<ReferenceWindow>(root);
    QCOMPARE(infos.size(), 3);
    for (ReferenceWindow *info : infos) {
        QVERIFY(info->isWindow());
        QVERIFY(info->isVisible());
        QCOMPARE(info->windowTitle(), QStringLiteral("СПРАВКА"));
        QCOMPARE(info->minimumSize(), QSize(353, 300));
        QCOMPARE(info->maximumSize(), QSize(353, 300));
        QCOMPARE(info->label()->text(), reference_texts::info());
        QVERIFY(!info->accessibleName().isEmpty());
    }
    infos[1]->close();
    delete_closed_windows();
    QCOMPARE(child_windows<ReferenceWindow>(root).size(), 2);
    QVERIFY(infos[0]->isVisible() && infos[2]->isVisible());
}

void MainWindowTest::start_up_leaves_clipboard_and_keys_alone() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("скопировано раньше"));
    auto *root = new MainWindow;
    root->show();
    QCOMPARE(clipboard->text(), QStringLiteral("скопировано раньше"));
    QVERIFY(root->findChildren<QShortcut *>().isEmpty());
    QVERIFY(root->actions().isEmpty());
}

void MainWindowTest::info_windows_close_with_main_window() {
    auto *root = new MainWindow;
    root->show();
    root->Info();
    QPointer<ReferenceWindow> info = child_windows<ReferenceWindow>(root).value(0);
    QVERIFY(info && info->isVisible());
    root->close();
    delete_closed_windows();
    QVERIFY(info.isNull());
}

// Runs the program's event loop: closing the main window must not end it while
// cipher windows are open (nor do Info and reference windows keep it running);
// closing the last cipher window must.
void MainWindowTest::program_ends_when_main_and_cipher_windows_are_closed() {
    auto *root = new MainWindow;
    root->show();
    root->Info();
    named<QPushButton>(root, "knopka_Caesar")->click();
    named<QPushButton>(root, "knopka_Atbash")->click();
    const QList<CipherWindow *> windows = open_windows<CipherWindow>();
    QCOMPARE(windows.size(), 2);
    QPointer<CipherWindow> caesar =
        windows[0]->objectName() == "root_Ceasar" ? windows[0] : windows[1];
    QPointer<CipherWindow> atbash = windows[0] == caesar ? windows[1] : windows[0];
    caesar->reference();

    QObject steps; // destroying it cancels whatever step has not run
    QStringList seen;
    QTimer::singleShot(0, &steps, [root] { root->close(); });
    QTimer::singleShot(20, &steps, [&] {
        seen << QStringLiteral("after main window");
        // The cipher windows still work without the main window.
        named<QPlainTextEdit>(caesar, "sdvig_Vod_Ceasar")->setPlainText(QStringLiteral("1"));
        named<QPlainTextEdit>(caesar, "vvod_Text_Ceasar")->setPlainText(QStringLiteral("abc"));
        caesar->Shifr();
        seen << named<QPlainTextEdit>(caesar, "vuvod_Text_Ceasar")->toPlainText();
        caesar->close();
    });
    QTimer::singleShot(40, &steps, [&] {
        seen << QStringLiteral("after Caesar window");
        atbash->close();
    });
    QTimer::singleShot(2000, &steps, [&] {
        seen << QStringLiteral("still running");
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(seen, QStringList({"after main window", "bcd\n\n", "after Caesar window"}));
    QVERIFY(caesar.isNull() && atbash.isNull());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

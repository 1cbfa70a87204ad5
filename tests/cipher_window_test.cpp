// The cipher windows: names and shape of each, what Encrypt and Decrypt hand to
// the engines and put into the output field, and the reference windows.
#include "app/cipher_window.h"
#include "app/colours.h"
#include "app/reference_texts.h"
#include "app/reference_window.h"
#include "window_testing.h"

#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/vigenere.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace window_testing;

namespace {

// What the tests expect of each cipher window, names spelt as the program has them.
struct Expected {
    Cipher cipher;
    const char *row;
    const char *window, *title;
    const char *key_label, *key_label_text, *key_field; // nullptr: none
    QTextOption::WrapMode key_wrap;
    const char *message_label, *message_field, *encrypt, *decrypt, *output_field, *info;
    const char *panel1, *panel2, *panel3;
    QString suffix;
    CipherEngine encrypt_engine, decrypt_engine;
    QString (*reference_text)();
    QSize reference_size;
};

std::optional<std::u32string> encrypt_Atbash(std::u32string_view message, std::u32string_view) {
    return ciphers::encrypt_Atbash(message);
}
std::optional<std::u32string> decrypt_Atbash(std::u32string_view message, std::u32string_view) {
    return ciphers::decrypt_Atbash(message);
}

const Expected expected_windows[] = {
    {Cipher::Caesar,          "Caesar",
     "root_Ceasar",           "ТАЙНОГРАФ - СДВИГ ЦЕЗАРЯ",
     "lab1_Ceasar",           "Введите шаг",
     "sdvig_Vod_Ceasar",      QTextOption::WrapAnywhere,
     "lab2_Ceasar",           "vvod_Text_Ceasar",
     "knopka_Shifr_Ceasar",   "knopka_Deshifr_Ceasar",
     "vuvod_Text_Ceasar",     "info_Caesar",
     "pole1_Ceasar",          "pole2_Ceasar",
     "pole3_Ceasar",          "\n",
     ciphers::encrypt_Caesar, ciphers::decrypt_Caesar,
     reference_texts::caesar, {601, 300}},
    {Cipher::Atbash,
     "Atbash",
     "root_Atbash",
     "ТАЙНОГРАФ - ШИФР АТБАШ",
     nullptr,
     nullptr,
     nullptr,
     QTextOption::NoWrap,
     "lab_Atbash",
     "vvod_Text_Atbash",
     "knopkaShifr_Atbash",
     "knopka_Deshifr_Atbash",
     "vuvod_Text_Atbash",
     "info_Atbash",
     "pole1_Atbash",
     "pole2_Atbash",
     "pole3_Atbash",
     "\n",
     encrypt_Atbash,
     decrypt_Atbash,
     reference_texts::atbash,
     {621, 280}},
    {Cipher::Vigenere,          "Vigenere",
     "root_Vigenere",           "ТАЙНОГРАФ - ШИФР ВИЖЕНЕРА",
     "lab1_Vigenere",           "Введите кодовое слово",
     "vvod_Kod_Vigenere",       QTextOption::WrapAtWordBoundaryOrAnywhere,
     "lab2_Vigenere",           "vvod_Text_Vigenere",
     "knopka_Shifr_Vigenere",   "knopka_Deshifr_Vigenere",
     "vuvod_Text_Vigenere",     "info_Vigenere",
     "pole1_Vigenere",          "pole2_Vigenere",
     "pole3_Vigenere",          "\n\n",
     ciphers::encrypt_Vigenere, ciphers::decrypt_Vigenere,
     reference_texts::vigenere, {591, 330}},
    {Cipher::Playfair,          "Playfair",
     "root_Playfair",           "ТАЙНОГРАФ - КВАДРАТ ПЛЕЙФЕРА",
     "lab1_Playfair",           "Введите кодовое слово",
     "vvod_Kod_Playfair",       QTextOption::WrapAnywhere,
     "lab2_Playfair",           "vvod_Text_Playfair",
     "knopka_Shifr_Playfair",   "knopka_Deshifr_Playfair",
     "vuvod_Text_Playfair",     "info_Playfair",
     "pole1_Playfair",          "pole2_Playfair",
     "pole3_Playfair",          "\n\n",
     ciphers::encrypt_Playfair, ciphers::decrypt_Playfair,
     reference_texts::playfair, {565, 355}},
    {Cipher::Polibiy,
     "Polibiy",
     "root_Polibiy",
     "ТАЙНОГРАФ - МЕТОД ПОЛИБИЯ",
     "lab1_Polibiy",
     "Введите кодовое слово",
     "vvod_Kod_Polibiy",
     QTextOption::WrapAnywhere,
     "lab2_Polibiy",
     "vvod_Text_Polibiy",
     "knopka_Shifr_Polibiy",
     "knopka_Deshifr_Polibiy",
     "vuvod_text_Polibiy",
     "info_Polibiy",
     "pole1_Polibiy",
     "pole2_Polibiy",
     "pole3_Polibiy",
     "\n\n",
     ciphers::encrypt_Polibiy,
     ciphers::decrypt_Polibiy,
     reference_texts::polybius,
     {556, 330}},
};

const Expected &expected_for(Cipher cipher) {
    return expected_windows[static_cast<int>(cipher)];
}

QString name(const char *name) {
    return QString::fromLatin1(name);
}

// The field's whole content as the program keeps it (no-break spaces included).
QString raw_text(const QPlainTextEdit *field) {
    return field->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString from_u32(const std::u32string &text) {
    return QString::fromStdU32String(text);
}

} // namespace

Q_DECLARE_METATYPE(Cipher)

namespace {

void add_a_row_per_cipher() {
    QTest::addColumn<Cipher>("cipher");
    for (const Expected &expected : expected_windows)
        QTest::newRow(expected.row) << expected.cipher;
}

} // namespace

class CipherWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }

    void window_and_widgets_data() { add_a_row_per_cipher(); }
    void window_and_widgets();
    void shape_data() { add_a_row_per_cipher(); }
    void shape();
    void fields_show_their_lines_data() { add_a_row_per_cipher(); }
    void fields_show_their_lines();
    void info_button_hover_colours_data() { add_a_row_per_cipher(); }
    void info_button_hover_colours();
    void reference_windows_data() { add_a_row_per_cipher(); }
    void reference_windows();
    void actions_call_the_engine_and_insert_result_on_top_data();
    void actions_call_the_engine_and_insert_result_on_top();
    void failure_changes_nothing_data();
    void failure_changes_nothing();
    void caesar_results_pile_up_above_user_text();
    void unusual_characters_pass_unchanged();
    void field_text_data();
    void field_text();
    void shift_return_starts_a_new_line();
    void huge_word_does_not_freeze_the_fields();
};

void CipherWindowTest::window_and_widgets() {
    QFETCH(Cipher, cipher);
    const Expected &e = expected_for(cipher);
    CipherWindow window(cipher);
    QCOMPARE(window.objectName(), name(e.window));
    QCOMPARE(window.windowTitle(), QString::fromUtf8(e.title));
    QVERIFY(!window.parentWidget());
    QCOMPARE(window.minimumSize(), QSize(800, 800));
    QCOMPARE(window.maximumSize(), QSize(800, 800));

    for (const char *panel : {e.panel1, e.panel2, e.panel3}) {
        QFrame *frame = named<QFrame>(&window, name(panel));
        QVERIFY(frame);
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(x11("cyan2")));
    }
    if (e.key_label) {
        QCOMPARE(named<QLabel>(&window, name(e.key_label))->text(),
                 QString::fromUtf8(e.key_label_text));
        QCOMPARE(named<QPlainTextEdit>(&window, name(e.key_field))->wordWrapMode(), e.key_wrap);
    }
    // Atbash: panel 1 holds only the message label, the message field and the info button.
    QCOMPARE(named<QFrame>(&window, name(e.panel1))
                 ->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
             e.key_label ? 5 : 3);
    QCOMPARE(named<QLabel>(&window, name(e.message_label))->text(),
             QStringLiteral("Введите сообщение"));
    QCOMPARE(named<QPushButton>(&window, name(e.encrypt))->text(), QStringLiteral("Зашифровать"));
    QCOMPARE(named<QPushButton>(&window, name(e.decrypt))->text(), QStringLiteral("Расшифровать"));
    QCOMPARE(named<QPushButton>(&window, name(e.info))->text(), QStringLiteral("i"));
    for (const char *field : {e.message_field, e.output_field}) {
        auto *edit = named<QPlainTextEdit>(&window, name(field));
        QVERIFY(edit && edit->toPlainText().isEmpty() && !edit->isReadOnly());
        QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(x11("azure")));
    }

    // Everything a screen reader reaches has a name to speak.
    QVERIFY(!window.accessibleName().isEmpty());
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (qobject_cast<QPushButton *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
}

void CipherWindowTest::shape() {
    QFETCH(Cipher, cipher);
    const Expected &e = expected_for(cipher);
    CipherWindow window(cipher);
    auto *panel1 = named<QFrame>(&window, name(e.panel1));
    auto *panel2 = named<QFrame>(&window, name(e.panel2));
    auto *panel3 = named<QFrame>(&window, name(e.panel3));

    // Panel 1 asks for more than the window is wide, so it spans it.
    QCOMPARE(panel1->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(panel1->width(), 800);
    QCOMPARE(panel2->y(), panel1->geometry().bottom() + 1);
    QCOMPARE(panel3->y(), panel2->geometry().bottom() + 1);
    QVERIFY(panel3->geometry().bottom() < 800);
    for (QFrame *panel : {panel2, panel3})
        QCOMPARE(panel->x(), (800 - panel->width()) / 2);

    // The info button: made last, so on top, at the right-hand end of panel 1.
    auto *info = named<QPushButton>(&window, name(e.info));
    QCOMPARE(panel1->children().last(), info);
    QCOMPARE(info->pos(), QPoint(754, 10));
    QVERIFY(info->geometry().right() < panel1->width() - 5);

    // Encrypt and Decrypt side by side in one row, both whole inside panel 2.
    auto *encrypt = named<QPushButton>(&window, name(e.encrypt));
    auto *decrypt = named<QPushButton>(&window, name(e.decrypt));
    QCOMPARE(decrypt->y(), encrypt->y());
    QCOMPARE(decrypt->x(), encrypt->geometry().right() + 1);
    QVERIFY(panel2->rect()
                .adjusted(5, 5, -5, -5)
                .contains(encrypt->geometry().united(decrypt->geometry())));
}

// The key field shows one line and the message field nine; more lines scroll.
void CipherWindowTest::fields_show_their_lines() {
    QFETCH(Cipher, cipher);
    const Expected &e = expected_for(cipher);
    CipherWindow window(cipher);
    window.show();
    struct Field {
        const char *name;
        int lines;
    };
    for (Field field : {Field{e.key_field, 1}, Field{e.message_field, 9}}) {
        if (!field.name)
            continue;
        auto *edit = named<QPlainTextEdit>(&window, name(field.name));
        edit->setPlainText(QStringLiteral("1\n").repeated(field.lines - 1) + u'1');
        QCOMPARE(edit->verticalScrollBar()->maximum(), 0);
        edit->appendPlainText(QStringLiteral("1"));
        QVERIFY(edit->verticalScrollBar()->maximum() > 0);
    }
}

void CipherWindowTest::info_button_hover_colours() {
    QFETCH(Cipher, cipher);
    CipherWindow window(cipher);
    auto *info = named<QPushButton>(&window, name(expected_for(cipher).info));
    pointer_enters(info);
    QCOMPARE(info->palette().color(QPalette::Button), QColor(x11("grey20")));
    QCOMPARE(info->palette().color(QPalette::ButtonText), QColor(x11("yellow")));
    pointer_leaves(info);
    QCOMPARE(info->palette().color(QPalette::Button), QColor(x11("grey11")));
    QCOMPARE(info->palette().color(QPalette::ButtonText), QColor(x11("yellow")));
}

// Each press opens a further reference window, a child of its own cipher
// window only, which closes with it.
void CipherWindowTest::reference_windows() {
    QFETCH(Cipher, cipher);
    const Expected &e = expected_for(cipher);
    CipherWindow *first = open_cipher_window(cipher);
    CipherWindow *second = open_cipher_window(cipher);
    auto *info = named<QPushButton>(first, name(e.info));
    info->click();
    info->click();
    named<QPushButton>(second, name(e.info))->click();

    const QList<ReferenceWindow *> references = child_windows<ReferenceWindow>(first);
    QCOMPARE(references.size(), 2);
    for (ReferenceWindow *reference : references) {
        QVERIFY(reference->isWindow() && reference->isVisible());
        QCOMPARE(reference->windowTitle(), QStringLiteral("СПРАВКА"));
        // Fixed at the table's height; wider where a line needs it (reference_window_test).
        QCOMPARE(reference->minimumSize(), reference->maximumSize());
        QCOMPARE(reference->height(), e.reference_size.height());
        QVERIFY(reference->width() >= e.reference_size.width());
        QCOMPARE(reference->label()->text(), e.reference_text());
        QCOMPARE(reference->label()->y(), 0);
        QVERIFY(!reference->accessibleName().isEmpty());
    }
    QPointer<ReferenceWindow> of_second = child_windows<ReferenceWindow>(second).value(0);
    QPointer<ReferenceWindow> of_first = references[0];
    first->close();
    delete_closed_windows();
    QVERIFY(of_first.isNull());
    QVERIFY(of_second && of_second->isVisible());
}

void CipherWindowTest::actions_call_the_engine_and_insert_result_on_top_data() {
    QTest::addColumn<Cipher>("cipher");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    const QString message = QStringLiteral("Привет, мир!\nHello 2024  ");
    for (bool encrypt : {true, false}) {
        const char *action = encrypt ? "encrypt" : "decrypt";
        QTest::addRow("Caesar %s", action) << Cipher::Caesar << encrypt << "5" << message;
        QTest::addRow("Atbash %s", action) << Cipher::Atbash << encrypt << "" << message;
        QTest::addRow("Vigenere %s", action) << Cipher::Vigenere << encrypt << "ключ" << message;
        QTest::addRow("Playfair %s", action) << Cipher::Playfair << encrypt << "шифр" << message;
        QTest::addRow("Polibiy %s", action) << Cipher::Polibiy << encrypt << "код" << message;
    }
}

// The engine gets each field's text with its final line break; its result and
// the cipher's suffix go on top of what the output field held.
void CipherWindowTest::actions_call_the_engine_and_insert_result_on_top() {
    QFETCH(Cipher, cipher);
    QFETCH(bool, encrypt);
    QFETCH(QString, key);
    QFETCH(QString, message);
    const Expected &e = expected_for(cipher);
    const CipherEngine engine = encrypt ? e.encrypt_engine : e.decrypt_engine;
    const auto result = engine((message + u'\n').toStdU32String(), (key + u'\n').toStdU32String());
    QVERIFY2(result, "the sample must be one the engine accepts");
    const QString expected = from_u32(*result) + e.suffix;

    CipherWindow window(cipher);
    if (e.key_field)
        named<QPlainTextEdit>(&window, name(e.key_field))->setPlainText(key);
    named<QPlainTextEdit>(&window, name(e.message_field))->setPlainText(message);
    auto *button = named<QPushButton>(&window, name(encrypt ? e.encrypt : e.decrypt));
    auto *output = named<QPlainTextEdit>(&window, name(e.output_field));

    button->click();
    QCOMPARE(raw_text(output), expected);
    button->click();
    QCOMPARE(raw_text(output), expected + expected);
    // The fields handed over are left as they were.
    QCOMPARE(named<QPlainTextEdit>(&window, name(e.message_field))->toPlainText(), message);
}

void CipherWindowTest::failure_changes_nothing_data() {
    QTest::addColumn<Cipher>("cipher");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("Caesar, empty shift") << Cipher::Caesar << ""
                                         << "abc";
    QTest::newRow("Caesar, two lines of shift") << Cipher::Caesar << "1\n2"
                                                << "abc";
    QTest::newRow("Playfair, empty message") << Cipher::Playfair << "шифр"
                                             << "";
}

void CipherWindowTest::failure_changes_nothing() {
    QFETCH(Cipher, cipher);
    QFETCH(QString, key);
    QFETCH(QString, message);
    const Expected &e = expected_for(cipher);
    QVERIFY2(!e.encrypt_engine((message + u'\n').toStdU32String(), (key + u'\n').toStdU32String()),
             "the sample must be one the engine refuses");

    CipherWindow window(cipher);
    auto *key_field = named<QPlainTextEdit>(&window, name(e.key_field));
    auto *message_field = named<QPlainTextEdit>(&window, name(e.message_field));
    auto *output = named<QPlainTextEdit>(&window, name(e.output_field));
    key_field->setPlainText(key);
    message_field->setPlainText(message);
    output->setPlainText(QStringLiteral("прежний итог\n"));

    named<QPushButton>(&window, name(e.encrypt))->click();
    QCOMPARE(raw_text(output), QStringLiteral("прежний итог\n"));
    QCOMPARE(key_field->toPlainText(), key);
    QCOMPARE(message_field->toPlainText(), message);
}

void CipherWindowTest::caesar_results_pile_up_above_user_text() {
    CipherWindow window(Cipher::Caesar);
    named<QPlainTextEdit>(&window, "sdvig_Vod_Ceasar")->setPlainText(QStringLiteral("1"));
    auto *message = named<QPlainTextEdit>(&window, "vvod_Text_Ceasar");
    auto *output = named<QPlainTextEdit>(&window, "vuvod_Text_Ceasar");
    type(output, QStringLiteral("моя заметка"));

    message->setPlainText(QStringLiteral("abc"));
    window.Shifr();
    QCOMPARE(raw_text(output), QStringLiteral("bcd\n\nмоя заметка"));
    message->clear(); // an empty message is still a message: its line break comes out
    window.Shifr();
    QCOMPARE(raw_text(output), QStringLiteral("\n\nbcd\n\nмоя заметка"));
    message->setPlainText(QStringLiteral("bcd"));
    window.DeShifr();
    QCOMPARE(raw_text(output), QStringLiteral("abc\n\n\n\nbcd\n\nмоя заметка"));
}

void CipherWindowTest::unusual_characters_pass_unchanged() {
    CipherWindow window(Cipher::Caesar);
    named<QPlainTextEdit>(&window, "sdvig_Vod_Ceasar")->setPlainText(QStringLiteral("1"));
    named<QPlainTextEdit>(&window, "vvod_Text_Ceasar")
        ->setPlainText(QStringLiteral("a\u00A0b \U0001F600\u2028c"));
    window.Shifr();
    QCOMPARE(raw_text(named<QPlainTextEdit>(&window, "vuvod_Text_Ceasar")),
             QStringLiteral("b\u00A0c \U0001F600\u2028d\n\n"));
}

void CipherWindowTest::field_text_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "\n";
    QTest::newRow("one line") << "abc"
                              << "abc\n";
    QTest::newRow("line break at the end") << "abc\n"
                                           << "abc\n\n";
    QTest::newRow("lines and spaces") << "  a \n\n b  "
                                      << "  a \n\n b  \n";
    QTest::newRow("no-break space and emoji") << "a\u00A0b\U0001F600"
                                              << "a\u00A0b\U0001F600\n";
}

void CipherWindowTest::field_text() {
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QPlainTextEdit field;
    field.setPlainText(content);
    QCOMPARE(from_u32(::field_text(field)), expected);
}

void CipherWindowTest::shift_return_starts_a_new_line() {
    CipherWindow window(Cipher::Caesar);
    auto *message = named<QPlainTextEdit>(&window, "vvod_Text_Ceasar");
    QTest::keyClicks(message, QStringLiteral("ab"));
    QTest::keyClick(message, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(message, QStringLiteral("c"));
    QTest::keyClick(message, Qt::Key_Return);
    QCOMPARE(from_u32(::field_text(*message)), QStringLiteral("ab\nc\n\n"));
}

void CipherWindowTest::huge_word_does_not_freeze_the_fields() {
    CipherWindow window(Cipher::Caesar);
    window.show();
    named<QPlainTextEdit>(&window, "sdvig_Vod_Ceasar")->setPlainText(QStringLiteral("1"));
    auto *message = named<QPlainTextEdit>(&window, "vvod_Text_Ceasar");
    auto *output = named<QPlainTextEdit>(&window, "vuvod_Text_Ceasar");

    message->setPlainText(QStringLiteral("ordinary words"));
    window.Shifr();
    QCOMPARE(message->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(output->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Wrapped at word boundaries, a million letters without a space take a
    // field minutes to lay out; wrapped anywhere, well under a second.
    QElapsedTimer timer;
    timer.start();
    message->clear();
    message->insertPlainText(QString(1 << 20, u'a')); // as a paste puts it in
    window.Shifr();
    window.repaint();
    QCoreApplication::processEvents();
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(message->wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(output->wordWrapMode(), QTextOption::WrapAnywhere);
    QVERIFY(raw_text(output).startsWith(QString(1 << 20, u'b') + QStringLiteral("\n\n")));
}

QTEST_MAIN(CipherWindowTest)
#include "cipher_window_test.moc"

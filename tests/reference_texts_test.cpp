// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Info and reference window texts, one row per text. Guarded character
// for character against accidental edits: every line whose wording is fixed,
// the shape of each text, and which letters are Latin and which marks are not
// plain ASCII, so that a look-alike slip shows. And shown whole: each window
// shows the text its row holds, and every line fits the window laid out for
// it. The sizes were laid out for Verdana; with DejaVu Sans in its place some
// lines run a few pixels wider, and those windows widen by just that much.
#include "app/cipher_window.h"
#include "app/main_window.h"
#include "app/reference_texts.h"
#include "app/reference_window.h"
#include "window_testing.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace window_testing;
using ciphers::CipherId;

namespace {

struct FixedLine {
    int number; // from 1
    QString text;
};

struct Text {
    const char *name;
    std::optional<CipherId> cipher; // none: the Info window's text
    QSize laid_out;                 // the size of its window, laid out for Verdana
    int line_count;
    QList<int> empty_lines; // numbered from 1
    QList<FixedLine> fixed_lines;
    QStringList latin_words; // in order of appearance
    QString non_ascii_marks; // in order, besides Cyrillic letters
};

// "\u2013" is the en dash; every "-" is a hyphen-minus.
const Text texts[] = {
    {.name = "info",
     .cipher = std::nullopt,
     .laid_out = {353, 300},
     .line_count = 12,
     .empty_lines = {},
     .fixed_lines = {{1, QString(7, u' ') + u"Программа-тайнограф"_s},
                     {2, u"Данная программа реализует"_s},
                     {3, u"алгоритмы шифрования:"_s},
                     {4, u"- \u0063двиг Цезаря"_s},
                     {5, u"- шифр Атбаш "_s},
                     {6, u"- шифр Виженера"_s},
                     {7, u"- квадрат Плейфера"_s},
                     {8, u"- метод Полибия "_s}},
     .latin_words = {u"c"_s},
     .non_ascii_marks = QString()},
    {.name = "caesar",
     .cipher = CipherId::caesar,
     .laid_out = {601, 300},
     .line_count = 12,
     .empty_lines = {7},
     .fixed_lines = {{1, QString(22, u' ') + u"СПРАВКА - СДВИГ ЦЕЗАРЯ"_s},
                     {2, u"Сдвиг Цезаря \u2013 один из самых древних шифров "_s},
                     {3, u"V \u2013 IV веков до н. э. Шифр назван в честь римского"_s},
                     {5, u"каждый символ заменяется другим, стоящим"_s},
                     {6, u"от него в алфавите на k число позиций."_s},
                     {7, u""_s},
                     {8, u"Алгоритм шифрует русские и английские буквы, цифры."_s},
                     {9, u"Остальные символы (.,!?*\\& и др.) не шифруются."_s},
                     {10, u"Шифр Цезаря имеет простую реализацию; но его легко"_s},
                     {11, u"взломать, просто перебрав все возможные значения"_s},
                     {12, u"сдвигов (ведь их не больше, чем букв в алфавите)."_s}},
     .latin_words = {u"V"_s, u"IV"_s, u"k"_s},
     .non_ascii_marks = u"\u2013\u2013"_s},
    {.name = "atbash",
     .cipher = CipherId::atbash,
     .laid_out = {621, 280},
     .line_count = 11,
     .empty_lines = {6},
     .fixed_lines = {{1, QString(22, u' ') + u"СПРАВКА - ШИФР АТБАШ "_s},
                     {2, u"Шифр Атбаша \u2013 это шифр простой замены, впервые"_s},
                     {3, u"использованный для еврейского алфавита VI - XIV н.э. "_s},
                     {4, u"Шифрование происходит заменой первой буквы алфавита"_s},
                     {5, u"на последнюю, второй на предпоследнюю и т.д."_s},
                     {6, u""_s},
                     {7, u"Алгоритм шифрует русские и английские буквы, цифры."_s},
                     {8, u"Остальны\\е символы (.,!?*\\& и др.) не шифруются."_s},
                     {9, u"Этот шифр является одним из самых простых, его очень "_s},
                     {10, u"легко разгадать; очень прост в реализации."_s},
                     {11, u"Объем зашифрованных данных не изменяется."_s}},
     .latin_words = {u"VI"_s, u"XIV"_s},
     .non_ascii_marks = u"\u2013"_s},
    {.name = "vigenere",
     .cipher = CipherId::vigenere,
     .laid_out = {591, 330},
     .line_count = 13,
     .empty_lines = {9},
     .fixed_lines = {{1, QString(16, u' ') + u"СПРАВКА - ШИФР ВИЖЕНЕРА"_s},
                     {2, u"Шифр Виженера \u2013 это метод шифрования  текста "_s},
                     {3, u"с использованием кодового слова. "_s},
                     {4, u"Названный именем французского дипломата XVI века, "_s},
                     {5, u"он был изобретен независимо друг от друга разными"_s},
                     {8, u"использовать его. Название шифр получил в XIX веке."_s},
                     {9, u""_s},
                     {10, u"Для работы алгоритма нужно кодовое слово. "_s},
                     {11, u"При шифровании n-ная буква сообщения заменяется "_s},
                     {12, u"на символ, стоящий на k позиций правее, "_s},
                     {13, u"где k \u2013 место в алфавите n-ной буквы в кодовом слове."_s}},
     .latin_words = {u"XVI"_s, u"III"_s, u"XIX"_s, u"n"_s, u"k"_s, u"k"_s, u"n"_s},
     .non_ascii_marks = u"\u2013\u2013"_s},
    {.name = "playfair",
     .cipher = CipherId::playfair,
     .laid_out = {565, 355},
     .line_count = 14,
     .empty_lines = {7},
     .fixed_lines = {{1, QString(11, u' ') + u"СПРАВКА - КВАДРАТ ПЛЕЙФЕРА"_s},
                     {3, u"так называемый «прямоугольный шифр»."_s},
                     {5, u"шифре во время встречи министру внутренних дел "_s},
                     {7, u""_s},
                     {8, u"Для шифрования создается кодовое слово "_s},
                     {9, u"и таблица - русская 4x8, английская 5x5. "_s},
                     {10, u"Таблица заполняется сначала кодом, а затем"_s},
                     {11, u"остальными буквами. Повторяющиеся буквы"_s},
                     {12, u"в таблице удаляются. Далее сообщение разбивается "_s},
                     {13, u"по две буквы, которые шифруются в зависимости от"_s},
                     {14, u"их положения в таблице."_s}},
     .latin_words = {u"x"_s, u"x"_s},
     .non_ascii_marks = u"\u00AB\u00BB"_s},
    {.name = "polybius",
     .cipher = CipherId::polybius,
     .laid_out = {556, 330},
     .line_count = 13,
     .empty_lines = {10},
     .fixed_lines = {{1, QString(19, u' ') + u"СПРАВКА - МЕТОД ПОЛИБИЯ"_s},
                     {2, u"Метод Полибия \u2013 шифр замены III век до\u00A0н. э."_s},
                     {3, u"Для шифрования создается таблица 4x8. Она"_s},
                     {4, u"заполняется буквами алфавита (без Ё), и каждому"_s},
                     {5, u"символу присваиваются номер столбца и номер"_s},
                     {6, u"строки. Сообщение преобразуется в координаты,"_s},
                     {7, u"которые записываются вертикально, а считываются"_s},
                     {8, u"горизонтально. Далее координаты преобразуются"_s},
                     {9, u"в буквы по изначальной таблице. "_s},
                     {10, u""_s},
                     {11, u"Шифр Полибия имеет хорошую криптостойкость и"_s},
                     {12, u"простую реализацию, но требует создания"_s},
                     {13, u"нескольких таблиц."_s}},
     .latin_words = {u"III"_s, u"x"_s},
     .non_ascii_marks = u"\u2013\u00A0"_s},
};

QString text_of(const Text &row) {
    return row.cipher ? reference_texts::of(*row.cipher) : reference_texts::info();
}

// Lines are separated by "\n"; a final line break would show up as an extra empty line.
QStringList lines_of(const QString &text) {
    return text.split(u'\n');
}

void add_a_row_per_text() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
        QTest::newRow(texts[i].name) << i;
}

const Text &fetched_row() {
    QFETCH(int, row);
    return texts[row];
}

// Opens the Info window (no cipher) or a cipher's reference window.
ReferenceWindow *open_reference(std::optional<CipherId> cipher) {
    QWidget *owner = nullptr;
    if (cipher) {
        CipherWindow *window = open_cipher_window(*cipher);
        window->reference();
        owner = window;
    } else {
        auto *root = new MainWindow;
        root->show();
        root->Info();
        owner = root;
    }
    const QList<ReferenceWindow *> opened = child_windows<ReferenceWindow>(owner);
    return opened.isEmpty() ? nullptr : opened.last();
}

// A line's trailing spaces draw nothing, so only the rest must fit.
int drawn_width(const QFontMetricsF &metrics, QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    return qCeil(metrics.horizontalAdvance(line));
}

} // namespace

class ReferenceTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }

    void fixed_lines_data() { add_a_row_per_text(); }
    void fixed_lines();
    void shape_data() { add_a_row_per_text(); }
    void shape();
    void letters_and_marks_data() { add_a_row_per_text(); }
    void letters_and_marks();
    void look_alikes();
    void window_shows_its_text_whole_data() { add_a_row_per_text(); }
    void window_shows_its_text_whole();
};

void ReferenceTextsTest::fixed_lines() {
    const Text &row = fetched_row();
    const QStringList lines = lines_of(text_of(row));
    for (const FixedLine &fixed : row.fixed_lines) {
        QVERIFY2(fixed.number <= lines.size(), qPrintable(fixed.text));
        QCOMPARE(lines[fixed.number - 1], fixed.text);
    }
}

// Exactly the listed lines are empty (so no line is missing and padded by a
// blank one), there is no final line break and no carriage return.
void ReferenceTextsTest::shape() {
    const Text &row = fetched_row();
    const QString text = text_of(row);
    QVERIFY(!text.endsWith(u'\n'));
    QVERIFY(!text.contains(u'\r'));
    const QStringList lines = lines_of(text);
    QCOMPARE(lines.size(), row.line_count);
    QList<int> found_empty;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].isEmpty())
            found_empty.append(i + 1);
    QCOMPARE(found_empty, row.empty_lines);
}

// Every letter is Cyrillic except the Latin runs listed in order of appearance,
// and the only characters outside ASCII besides Cyrillic letters are the listed
// marks (en dash, guillemets, no-break space), in order. This covers the lines
// whose wording is free as well.
void ReferenceTextsTest::letters_and_marks() {
    const Text &row = fetched_row();
    QStringList found_latin;
    QString found_marks;
    QString run;
    for (const QChar c : text_of(row)) {
        const bool latin = c.isLetter() && c.script() == QChar::Script_Latin;
        if (latin) {
            run += c;
            continue;
        }
        if (!run.isEmpty()) {
            found_latin.append(run);
            run.clear();
        }
        if (c.isLetter())
            QVERIFY2(c.script() == QChar::Script_Cyrillic, qPrintable(QString(c)));
        else if (c.unicode() > 0x7F)
            found_marks += c;
    }
    if (!run.isEmpty())
        found_latin.append(run);
    QCOMPARE(found_latin, row.latin_words);
    QCOMPARE(found_marks, row.non_ascii_marks);
}

// Slips that a glance at the window would not reveal.
void ReferenceTextsTest::look_alikes() {
    const QStringList info = lines_of(reference_texts::info());
    QCOMPARE(info[3].at(2).unicode(), char16_t(0x0063)); // Latin "c" in "cдвиг"
    QCOMPARE(info[3].at(3).unicode(), char16_t(0x0434)); // then Cyrillic "д"

    const QString polybius_line = lines_of(reference_texts::of(CipherId::polybius))[1];
    const qsizetype before_n = polybius_line.indexOf(u"до"_s) + 2;
    QCOMPARE(polybius_line.at(before_n).unicode(), char16_t(0x00A0));
    QCOMPARE(polybius_line.count(QChar(0x00A0)), 1);

    const QString atbash_line = lines_of(reference_texts::of(CipherId::atbash))[7];
    QCOMPARE(atbash_line.count(u'\\'), 2);
    QCOMPARE(atbash_line.indexOf(u'\\'), 8); // right after "Остальны"
}

// The window shows its row's text, measured with the window's own font as it
// lays the text out: every line as wide as it draws, all lines as tall.
void ReferenceTextsTest::window_shows_its_text_whole() {
    const Text &row = fetched_row();
    ReferenceWindow *window = open_reference(row.cipher);
    QVERIFY(window);
    QLabel *label = window->label();
    QCOMPARE(label->text(), text_of(row));
    QVERIFY(window->rect().contains(label->geometry()));

    const QFontMetricsF metrics(label->font());
    int widest = 0;
    for (const QString &line : lines_of(label->text())) {
        const int width = drawn_width(metrics, line);
        QVERIFY2(width <= label->contentsRect().width(), qPrintable(line));
        widest = std::max(widest, width);
    }
    const QRectF drawn = metrics.boundingRect(QRectF(label->contentsRect()),
                                              Qt::AlignLeft | Qt::AlignTop, label->text());
    QVERIFY(drawn.height() <= label->contentsRect().height());

    // Wider only where a line needs it, by no more than it needs; never taller.
    const int label_frame = label->width() - label->contentsRect().width();
    const QSize expected(std::max(row.laid_out.width(), widest + label_frame),
                         row.laid_out.height());
    QCOMPARE(window->minimumSize(), expected);
    QCOMPARE(window->maximumSize(), expected);
}

QTEST_MAIN(ReferenceTextsTest)
#include "reference_texts_test.moc"

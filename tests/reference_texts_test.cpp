// Checks the Info and reference window texts character for character: every
// line whose wording is fixed, the shape of each text, and which letters are
// Latin and which marks are not plain ASCII, so that a look-alike slip shows.
#include "reference_texts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

class ReferenceTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void fixed_lines_data();
    void fixed_lines();
    void shape_data();
    void shape();
    void letters_and_marks_data();
    void letters_and_marks();
    void look_alikes();
};

// Lines are separated by "\n"; a final line break would show up as an extra empty line.
static QStringList lines_of(const QString &text) {
    return text.split(u'\n');
}

void ReferenceTextsTest::fixed_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");

    const QString info = reference_texts::info();
    const QString caesar = reference_texts::caesar();
    const QString atbash = reference_texts::atbash();
    const QString vigenere = reference_texts::vigenere();
    const QString playfair = reference_texts::playfair();
    const QString polybius = reference_texts::polybius();

    // "\u2013" is the en dash; every "-" is a hyphen-minus.
    QTest::newRow("info 1") << info << 1 << QString(7, u' ') + u"Программа-тайнограф"_s;
    QTest::newRow("info 2") << info << 2 << u"Данная программа реализует"_s;
    QTest::newRow("info 3") << info << 3 << u"алгоритмы шифрования:"_s;
    QTest::newRow("info 4") << info << 4 << u"- \u0063двиг Цезаря"_s;
    QTest::newRow("info 5") << info << 5 << u"- шифр Атбаш "_s;
    QTest::newRow("info 6") << info << 6 << u"- шифр Виженера"_s;
    QTest::newRow("info 7") << info << 7 << u"- квадрат Плейфера"_s;
    QTest::newRow("info 8") << info << 8 << u"- метод Полибия "_s;
    QTest::newRow("caesar 1") << caesar << 1 << QString(22, u' ') + u"СПРАВКА - СДВИГ ЦЕЗАРЯ"_s;
    QTest::newRow("caesar 2") << caesar << 2
                              << u"Сдвиг Цезаря \u2013 один из самых древних шифров "_s;
    QTest::newRow("caesar 3") << caesar << 3
                              << u"V \u2013 IV веков до н. э. Шифр назван в честь римского"_s;
    QTest::newRow("caesar 5") << caesar << 5 << u"каждый символ заменяется другим, стоящим"_s;
    QTest::newRow("caesar 6") << caesar << 6 << u"от него в алфавите на k число позиций."_s;
    QTest::newRow("caesar 7") << caesar << 7 << u""_s;
    QTest::newRow("caesar 8") << caesar << 8
                              << u"Алгоритм шифрует русские и английские буквы, цифры."_s;
    QTest::newRow("caesar 9") << caesar << 9
                              << u"Остальные символы (.,!?*\\& и др.) не шифруются."_s;
    QTest::newRow("caesar 10") << caesar << 10
                               << u"Шифр Цезаря имеет простую реализацию; но его легко"_s;
    QTest::newRow("caesar 11") << caesar << 11
                               << u"взломать, просто перебрав все возможные значения"_s;
    QTest::newRow("caesar 12") << caesar << 12
                               << u"сдвигов (ведь их не больше, чем букв в алфавите)."_s;
    QTest::newRow("atbash 1") << atbash << 1 << QString(22, u' ') + u"СПРАВКА - ШИФР АТБАШ "_s;
    QTest::newRow("atbash 2") << atbash << 2
                              << u"Шифр Атбаша \u2013 это шифр простой замены, впервые"_s;
    QTest::newRow("atbash 3") << atbash << 3
                              << u"использованный для еврейского алфавита VI - XIV н.э. "_s;
    QTest::newRow("atbash 4") << atbash << 4
                              << u"Шифрование происходит заменой первой буквы алфавита"_s;
    QTest::newRow("atbash 5") << atbash << 5 << u"на последнюю, второй на предпоследнюю и т.д."_s;
    QTest::newRow("atbash 6") << atbash << 6 << u""_s;
    QTest::newRow("atbash 7") << atbash << 7
                              << u"Алгоритм шифрует русские и английские буквы, цифры."_s;
    QTest::newRow("atbash 8") << atbash << 8
                              << u"Остальны\\е символы (.,!?*\\& и др.) не шифруются."_s;
    QTest::newRow("atbash 9") << atbash << 9
                              << u"Этот шифр является одним из самых простых, его очень "_s;
    QTest::newRow("atbash 10") << atbash << 10 << u"легко разгадать; очень прост в реализации."_s;
    QTest::newRow("atbash 11") << atbash << 11 << u"Объем зашифрованных данных не изменяется."_s;
    QTest::newRow("vigenere 1") << vigenere << 1
                                << QString(16, u' ') + u"СПРАВКА - ШИФР ВИЖЕНЕРА"_s;
    QTest::newRow("vigenere 2") << vigenere << 2
                                << u"Шифр Виженера \u2013 это метод шифрования  текста "_s;
    QTest::newRow("vigenere 3") << vigenere << 3 << u"с использованием кодового слова. "_s;
    QTest::newRow("vigenere 4") << vigenere << 4
                                << u"Названный именем французского дипломата XVI века, "_s;
    QTest::newRow("vigenere 5") << vigenere << 5
                                << u"он был изобретен независимо друг от друга разными"_s;
    QTest::newRow("vigenere 8") << vigenere << 8
                                << u"использовать его. Название шифр получил в XIX веке."_s;
    QTest::newRow("vigenere 9") << vigenere << 9 << u""_s;
    QTest::newRow("vigenere 10") << vigenere << 10
                                 << u"Для работы алгоритма нужно кодовое слово. "_s;
    QTest::newRow("vigenere 11") << vigenere << 11
                                 << u"При шифровании n-ная буква сообщения заменяется "_s;
    QTest::newRow("vigenere 12") << vigenere << 12 << u"на символ, стоящий на k позиций правее, "_s;
    QTest::newRow("vigenere 13") << vigenere << 13
                                 << u"где k \u2013 место в алфавите n-ной буквы в кодовом слове."_s;
    QTest::newRow("playfair 1") << playfair << 1
                                << QString(11, u' ') + u"СПРАВКА - КВАДРАТ ПЛЕЙФЕРА"_s;
    QTest::newRow("playfair 3") << playfair << 3 << u"так называемый «прямоугольный шифр»."_s;
    QTest::newRow("playfair 5") << playfair << 5
                                << u"шифре во время встречи министру внутренних дел "_s;
    QTest::newRow("playfair 7") << playfair << 7 << u""_s;
    QTest::newRow("playfair 8") << playfair << 8 << u"Для шифрования создается кодовое слово "_s;
    QTest::newRow("playfair 9") << playfair << 9 << u"и таблица - русская 4x8, английская 5x5. "_s;
    QTest::newRow("playfair 10") << playfair << 10
                                 << u"Таблица заполняется сначала кодом, а затем"_s;
    QTest::newRow("playfair 11") << playfair << 11 << u"остальными буквами. Повторяющиеся буквы"_s;
    QTest::newRow("playfair 12") << playfair << 12
                                 << u"в таблице удаляются. Далее сообщение разбивается "_s;
    QTest::newRow("playfair 13") << playfair << 13
                                 << u"по две буквы, которые шифруются в зависимости от"_s;
    QTest::newRow("playfair 14") << playfair << 14 << u"их положения в таблице."_s;
    QTest::newRow("polybius 1") << polybius << 1
                                << QString(19, u' ') + u"СПРАВКА - МЕТОД ПОЛИБИЯ"_s;
    QTest::newRow("polybius 2") << polybius << 2
                                << u"Метод Полибия \u2013 шифр замены III век до\u00A0н. э."_s;
    QTest::newRow("polybius 3") << polybius << 3 << u"Для шифрования создается таблица 4x8. Она"_s;
    QTest::newRow("polybius 4") << polybius << 4
                                << u"заполняется буквами алфавита (без Ё), и каждому"_s;
    QTest::newRow("polybius 5") << polybius << 5
                                << u"символу присваиваются номер столбца и номер"_s;
    QTest::newRow("polybius 6") << polybius << 6
                                << u"строки. Сообщение преобразуется в координаты,"_s;
    QTest::newRow("polybius 7") << polybius << 7
                                << u"которые записываются вертикально, а считываются"_s;
    QTest::newRow("polybius 8") << polybius << 8
                                << u"горизонтально. Далее координаты преобразуются"_s;
    QTest::newRow("polybius 9") << polybius << 9 << u"в буквы по изначальной таблице. "_s;
    QTest::newRow("polybius 10") << polybius << 10 << u""_s;
    QTest::newRow("polybius 11") << polybius << 11
                                 << u"Шифр Полибия имеет хорошую криптостойкость и"_s;
    QTest::newRow("polybius 12") << polybius << 12 << u"простую реализацию, но требует создания"_s;
    QTest::newRow("polybius 13") << polybius << 13 << u"нескольких таблиц."_s;
}

void ReferenceTextsTest::fixed_lines() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, expected);

    const QStringList lines = lines_of(text);
    QVERIFY(line <= lines.size());
    QCOMPARE(lines[line - 1], expected);
}

void ReferenceTextsTest::shape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line_count");
    QTest::addColumn<QList<int>>("empty_lines");

    QTest::newRow("info") << reference_texts::info() << 12 << QList<int>{};
    QTest::newRow("caesar") << reference_texts::caesar() << 12 << QList<int>{7};
    QTest::newRow("atbash") << reference_texts::atbash() << 11 << QList<int>{6};
    QTest::newRow("vigenere") << reference_texts::vigenere() << 13 << QList<int>{9};
    QTest::newRow("playfair") << reference_texts::playfair() << 14 << QList<int>{7};
    QTest::newRow("polybius") << reference_texts::polybius() << 13 << QList<int>{10};
}

// Exactly the listed lines are empty (so no line is missing and padded by a
// blank one), there is no final line break and no carriage return.
void ReferenceTextsTest::shape() {
    QFETCH(QString, text);
    QFETCH(int, line_count);
    QFETCH(QList<int>, empty_lines);

    QVERIFY(!text.endsWith(u'\n'));
    QVERIFY(!text.contains(u'\r'));
    const QStringList lines = lines_of(text);
    QCOMPARE(lines.size(), line_count);
    QList<int> found_empty;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].isEmpty())
            found_empty.append(i + 1);
    QCOMPARE(found_empty, empty_lines);
}

void ReferenceTextsTest::letters_and_marks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("latin_words");
    QTest::addColumn<QString>("non_ascii_marks");

    QTest::newRow("info") << reference_texts::info() << QStringList{u"c"_s} << QString();
    QTest::newRow("caesar") << reference_texts::caesar() << QStringList{u"V"_s, u"IV"_s, u"k"_s}
                            << u"\u2013\u2013"_s;
    QTest::newRow("atbash") << reference_texts::atbash() << QStringList{u"VI"_s, u"XIV"_s}
                            << u"\u2013"_s;
    QTest::newRow("vigenere") << reference_texts::vigenere()
                              << QStringList{u"XVI"_s, u"III"_s, u"XIX"_s, u"n"_s,
                                             u"k"_s,   u"k"_s,   u"n"_s}
                              << u"\u2013\u2013"_s;
    QTest::newRow("playfair") << reference_texts::playfair() << QStringList{u"x"_s, u"x"_s}
                              << u"\u00AB\u00BB"_s;
    QTest::newRow("polybius") << reference_texts::polybius() << QStringList{u"III"_s, u"x"_s}
                              << u"\u2013\u00A0"_s;
}

// Every letter is Cyrillic except the Latin runs listed in order of appearance,
// and the only characters outside ASCII besides Cyrillic letters are the listed
// marks (en dash, guillemets, no-break space), in order. This covers the lines
// whose wording is free as well.
void ReferenceTextsTest::letters_and_marks() {
    QFETCH(QString, text);
    QFETCH(QStringList, latin_words);
    QFETCH(QString, non_ascii_marks);

    QStringList found_latin;
    QString found_marks;
    QString run;
    for (const QChar c : text) {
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
    QCOMPARE(found_latin, latin_words);
    QCOMPARE(found_marks, non_ascii_marks);
}

// Slips that a glance at the window would not reveal.
void ReferenceTextsTest::look_alikes() {
    const QStringList info = lines_of(reference_texts::info());
    QCOMPARE(info[3].at(2).unicode(), char16_t(0x0063)); // Latin "c" in "cдвиг"
    QCOMPARE(info[3].at(3).unicode(), char16_t(0x0434)); // then Cyrillic "д"

    const QString polybius_line = lines_of(reference_texts::polybius())[1];
    const qsizetype before_n = polybius_line.indexOf(u"до"_s) + 2;
    QCOMPARE(polybius_line.at(before_n).unicode(), char16_t(0x00A0));
    QCOMPARE(polybius_line.count(QChar(0x00A0)), 1);

    const QString atbash_line = lines_of(reference_texts::atbash())[7];
    QCOMPARE(atbash_line.count(u'\\'), 2);
    QCOMPARE(atbash_line.indexOf(u'\\'), 8); // right after "Остальны"
}

QTEST_APPLESS_MAIN(ReferenceTextsTest)
#include "reference_texts_test.moc"

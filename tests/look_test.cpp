// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour table against the X11 colour database, the font substitution,
// and vertical stacking of widgets.
#include "app/colours.h"
#include "app/fonts.h"
#include "app/stacking.h"
#include "window_testing.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

class LookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { window_testing::set_up(); }
    void colour_table_matches_x11_database_data();
    void colour_table_matches_x11_database();
    void verdana_is_replaced_by_dejavu_sans_when_missing();
    void stacking_data();
    void stacking();
};

namespace {

// Every colour of /usr/share/X11/rgb.txt by its lower-case name; empty when absent.
QHash<QString, QRgb> read_x11_database() {
    QHash<QString, QRgb> colours;
    QFile file(QStringLiteral("/usr/share/X11/rgb.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return colours;
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*(\d+)\s+(\d+)\s+(\d+)\s+(.+?)\s*$)"));
    while (!file.atEnd()) {
        const auto match = line.match(QString::fromLatin1(file.readLine()));
        if (match.hasMatch())
            colours.insert(match.captured(4).toLower(),
                           qRgb(match.captured(1).toInt(), match.captured(2).toInt(),
                                match.captured(3).toInt()));
    }
    return colours;
}

} // namespace

void LookTest::colour_table_matches_x11_database_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("rgb");
    for (const X11Colour &colour : x11_colours) {
        const QString name = QString::fromLatin1(colour.name.data(), colour.name.size());
        QTest::newRow(qPrintable(name)) << name << colour.rgb;
    }
}

void LookTest::colour_table_matches_x11_database() {
    QFETCH(QString, name);
    QFETCH(QRgb, rgb);
    static const QHash<QString, QRgb> database = read_x11_database();
    if (database.isEmpty())
        QSKIP("/usr/share/X11/rgb.txt is not installed");
    QVERIFY2(database.contains(name), "not a name of the X11 colour database");
    QCOMPARE(QColor(rgb), QColor(database.value(name)));
}

void LookTest::verdana_is_replaced_by_dejavu_sans_when_missing() {
    const QFontInfo used(verdana(15));
    const QString expected = QFontDatabase::hasFamily(QStringLiteral("Verdana"))
                                 ? QStringLiteral("Verdana")
                                 : QStringLiteral("DejaVu Sans");
    QCOMPARE(used.family(), expected);
    QCOMPARE(used.pointSize(), 15);
}

void LookTest::stacking_data() {
    QTest::addColumn<QList<QSize>>("requested");
    QTest::addColumn<QList<QRect>>("expected");
    // All in an area of 100 by 100 at (10, 20).
    QTest::newRow("fits: centred, one below another")
        << QList<QSize>{{40, 30}, {100, 10}, {41, 5}}
        << QList<QRect>{{40, 20, 40, 30}, {10, 50, 100, 10}, {39, 60, 41, 5}};
    QTest::newRow("too wide: as wide as the area")
        << QList<QSize>{{300, 10}} << QList<QRect>{{10, 20, 100, 10}};
    QTest::newRow("too tall: the last ones get the room left, then none")
        << QList<QSize>{{20, 60}, {20, 60}, {20, 60}}
        << QList<QRect>{{50, 20, 20, 60}, {50, 80, 20, 40}, {50, 120, 20, 0}};
}

void LookTest::stacking() {
    QFETCH(QList<QSize>, requested);
    QFETCH(QList<QRect>, expected);
    QWidget parent;
    std::vector<Stacked> items;
    for (QSize size : requested)
        items.push_back({new QWidget(&parent), size});
    stack_from_top(items, QRect(10, 20, 100, 100));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(items[i].widget->geometry(), expected[i]);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"

// The Info and reference windows show every line of their text whole. Their
// sizes were laid out for Verdana; with DejaVu Sans in its place some lines
// run a few pixels wider, and those windows widen by just that much.
#include "app/cipher_window.h"
#include "app/main_window.h"
#include "app/reference_window.h"
#include "window_testing.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <optional>

using namespace window_testing;

class ReferenceWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }
    void every_line_shows_whole_data();
    void every_line_shows_whole();
};

namespace {

// Opens the Info window (no cipher) or a cipher's reference window.
ReferenceWindow *open_reference(std::optional<ciphers::CipherId> cipher) {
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

void ReferenceWindowTest::every_line_shows_whole_data() {
    QTest::addColumn<std::optional<ciphers::CipherId>>("cipher");
    QTest::addColumn<QSize>("laid_out"); // the size laid out for Verdana

    QTest::newRow("info") << std::optional<ciphers::CipherId>() << QSize(353, 300);
    QTest::newRow("caesar") << std::optional(ciphers::CipherId::caesar) << QSize(601, 300);
    QTest::newRow("atbash") << std::optional(ciphers::CipherId::atbash) << QSize(621, 280);
    QTest::newRow("vigenere") << std::optional(ciphers::CipherId::vigenere) << QSize(591, 330);
    QTest::newRow("playfair") << std::optional(ciphers::CipherId::playfair) << QSize(565, 355);
    QTest::newRow("polybius") << std::optional(ciphers::CipherId::polybius) << QSize(556, 330);
}

void ReferenceWindowTest::every_line_shows_whole() {
    QFETCH(std::optional<ciphers::CipherId>, cipher);
    QFETCH(QSize, laid_out);
    ReferenceWindow *window = open_reference(cipher);
    QVERIFY(window);
    QLabel *label = window->label();
    QVERIFY(window->rect().contains(label->geometry()));

    const QFontMetricsF metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(u'\n')) {
        const int width = drawn_width(metrics, line);
        QVERIFY2(width <= label->contentsRect().width(), qPrintable(line));
        widest = std::max(widest, width);
    }
    // Wider only where a line needs it, by no more than it needs; never taller.
    const int label_frame = label->width() - label->contentsRect().width();
    const QSize expected(std::max(laid_out.width(), widest + label_frame), laid_out.height());
    QCOMPARE(window->minimumSize(), expected);
    QCOMPARE(window->maximumSize(), expected);
}

QTEST_MAIN(ReferenceWindowTest)
#include "reference_window_test.moc"

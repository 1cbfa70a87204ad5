// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The key search tab over a long search: a stopped search keeps its keys,
// «Продолжить поиск» adds new runs, keys that decrypt alike make one row, the
// status says each thing once without contradicting itself, and the list,
// the tables and the charts copy.
#include "analysis/grid_ciphers.h"
#include "analysis/grid_keys.h"
#include "app/analysis_window.h"
#include "app/cipher_table_tab.h"
#include "app/cipher_window.h"
#include "app/copying.h"
#include "app/frequency_tab.h"
#include "app/key_rows.h"
#include "app/key_search_tab.h"
#include "app/search_messages.h"
#include "app/text_field.h"
#include "window_testing.h"

#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using analysis::CrackFailure;
using analysis::CrackNote;
using analysis::CrackNoteKind;
using analysis::CrackReason;
using analysis::CrackReport;
using analysis::KeyCandidate;
using ciphers::CipherId;
using namespace window_testing;

Q_DECLARE_METATYPE(CipherId)

namespace {

const QString message =
    QStringLiteral("Шифровка для поиска ключа, длина ровная."); // 40 grid characters

KeyCandidate key(std::u32string text, double likeness) {
    return {std::move(text), 0, likeness, analysis::Language::russian};
}

QStringList column(const QTreeWidget *keys, int column) {
    QStringList texts;
    for (int i = 0; i < keys->topLevelItemCount(); ++i)
        texts << keys->topLevelItem(i)->text(column);
    return texts;
}

// A search that tells its best keys so far, then waits to be stopped and
// reports the stop, as the grid searches do; each call's seed is kept.
struct StoppedSearch {
    std::vector<std::vector<KeyCandidate>> told; // by call
    std::mutex mutex;
    std::vector<std::uint64_t> seeds;
    std::atomic<int> calls{0};

    KeySearchFunction function() {
        return [this](CipherId, std::u32string_view, const analysis::CrackOptions &o) {
            const int call = calls.load();
            {
                const std::lock_guard lock(mutex);
                seeds.push_back(o.seed);
            }
            o.best_so_far(told.at(static_cast<std::size_t>(call)));
            ++calls;
            while (!o.stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return CrackReport{{},
                               CrackFailure{.reason = CrackReason::cancelled, .annealing_runs = 11},
                               {CrackNote{CrackNoteKind::ended_by_stop, {}, 11}}};
        };
    }
};

void stop_after_call(KeySearchTab *search, StoppedSearch &stopped, int calls) {
    QTRY_COMPARE(stopped.calls.load(), calls);
    QTRY_VERIFY(search->keys()->topLevelItemCount() > 0);
    search->cancel_button()->click();
    QTRY_VERIFY(!search->searching());
}

KeySearchTab *open_search(CipherWindow *window, KeySearchFunction function) {
    auto *analysis = new AnalysisWindow(*window->fields(), window, std::move(function));
    analysis->show();
    return analysis->key_search();
}

int occurrences(const QString &text, const QString &part) {
    return static_cast<int>(text.count(part));
}

} // namespace

class KeySearchTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { set_up(); }
    void cleanup() { close_all_windows(); }
    void cancel_keeps_the_keys_and_apply_works_on_them();
    void continuing_adds_runs_in_seed_order();
    void keys_that_decrypt_alike_make_one_row_data();
    void keys_that_decrypt_alike_make_one_row();
    void search_end_texts_never_contradict_data();
    void search_end_texts_never_contradict();
    void progress_says_time_spent_and_left_data();
    void progress_says_time_spent_and_left();
    void keys_tables_and_charts_copy();
};

void KeySearchTest::cancel_keeps_the_keys_and_apply_works_on_them() {
    StoppedSearch stopped;
    stopped.told = {{key(U"ключ", 71), key(U"замок", 12)}};
    CipherWindow *window = open_cipher_window(CipherId::playfair);
    window->message_field()->setPlainText(message);
    KeySearchTab *search = open_search(window, stopped.function());
    search->find_button()->click();
    stop_after_call(search, stopped, 1);

    QTreeWidget *keys = search->keys();
    QCOMPARE(column(keys, KeySearchTab::key_column), (QStringList{"ключ", "замок"}));
    QCOMPARE(column(keys, KeySearchTab::likeness_column),
             (QStringList{"71 %", "12 % — ненадёжный"}));
    const QString status = search->status()->text();
    QCOMPARE(occurrences(status, QStringLiteral("остановлен")), 1);
    QVERIFY2(status.contains(QStringLiteral("Поиск остановлен после 11 попыток подбора")),
             qPrintable(status));
    QVERIFY(!status.contains(QStringLiteral("ключ не найден")));

    QVERIFY(search->apply_button()->isEnabled());
    search->apply_button()->click();
    QCOMPARE(window->key_field()->toPlainText(), QStringLiteral("ключ"));
    const std::u32string expected = *ciphers::cipher(CipherId::playfair)
                                         .decrypt(window->message_field()->field_text(), U"ключ\n");
    QVERIFY(window->output_field()->toPlainText().startsWith(
        QString::fromStdU32String(expected).trimmed()));
}

// Each continuation takes the next seed in turn; the keys of every run stay
// listed, best first; a new search starts the order again.
void KeySearchTest::continuing_adds_runs_in_seed_order() {
    StoppedSearch stopped;
    stopped.told = {
        {key(U"ключ", 61)}, {key(U"замок", 80)}, {key(U"дверь", 70)}, {key(U"ключ", 61)}};
    CipherWindow *window = open_cipher_window(CipherId::playfair);
    window->message_field()->setPlainText(message);
    KeySearchTab *search = open_search(window, stopped.function());
    QVERIFY(search->continue_button()->isVisible());
    QVERIFY(!search->continue_button()->isEnabled());
    search->find_button()->click();
    QVERIFY(!search->continue_button()->isEnabled());
    stop_after_call(search, stopped, 1);
    QVERIFY(search->continue_button()->isEnabled());

    search->continue_button()->click();
    QTRY_COMPARE(column(search->keys(), KeySearchTab::key_column),
                 (QStringList{"замок", "ключ"})); // while it runs, too
    stop_after_call(search, stopped, 2);
    search->continue_button()->click();
    stop_after_call(search, stopped, 3);
    QCOMPARE(column(search->keys(), KeySearchTab::key_column),
             (QStringList{"замок", "дверь", "ключ"}));
    search->find_button()->click();
    stop_after_call(search, stopped, 4);
    QCOMPARE(column(search->keys(), KeySearchTab::key_column), QStringList{"ключ"});
    const std::uint64_t first = analysis::CrackOptions{}.seed;
    QCOMPARE(stopped.seeds, (std::vector<std::uint64_t>{first, first + 1, first + 2, first}));

    // An edited message has nothing to go on with.
    window->message_field()->moveCursor(QTextCursor::End);
    type(window->message_field(), QStringLiteral("ж"));
    QVERIFY(!search->continue_button()->isEnabled());
    // Caesar's and Vigenère's searches try every key there is: nothing to continue.
    CipherWindow *vigenere = open_cipher_window(CipherId::vigenere);
    QVERIFY(!open_search(vigenere, stopped.function())->continue_button()->isVisible());
}

void KeySearchTest::keys_that_decrypt_alike_make_one_row_data() {
    QTest::addColumn<CipherId>("cipher");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("alike"); // decrypts every text as `key` does
    QTest::addColumn<QString>("other");
    // A Playfair grid with its rows moved round by one, or its columns: the
    // same neighbours in every row and column, so the same cipher.
    const analysis::GridCipher &playfair = analysis::grid_cipher(CipherId::playfair);
    const analysis::Grid grid = analysis::grid_of_key(playfair, U"ключ");
    const int columns = playfair.shape.columns;
    analysis::Grid rows_turned{}, columns_turned{};
    rows_turned.cell_count = columns_turned.cell_count = grid.cell_count;
    for (int cell = 0; cell < grid.cell_count; ++cell) {
        const int row = cell / columns, col = cell % columns;
        const int rows = grid.cell_count / columns;
        rows_turned.symbol_at[static_cast<std::size_t>(((row + 1) % rows) * columns + col)] =
            grid.symbol_at[static_cast<std::size_t>(cell)];
        columns_turned.symbol_at[static_cast<std::size_t>(row * columns + (col + 1) % columns)] =
            grid.symbol_at[static_cast<std::size_t>(cell)];
    }
    const auto key_of = [&](analysis::Grid turned) {
        for (int cell = 0; cell < turned.cell_count; ++cell)
            turned.cell_of[turned.symbol_at[static_cast<std::size_t>(cell)]] =
                static_cast<std::uint8_t>(cell);
        return QString::fromStdU32String(analysis::key_of_grid(playfair, turned));
    };
    QTest::newRow("playfair, rows turned") << CipherId::playfair << QStringLiteral("ключ")
                                           << key_of(rows_turned) << QStringLiteral("замок");
    QTest::newRow("playfair, columns turned") << CipherId::playfair << QStringLiteral("ключ")
                                              << key_of(columns_turned) << QStringLiteral("замок");
    QTest::newRow("vigenere, key twice") << CipherId::vigenere << QStringLiteral("ключ")
                                         << QStringLiteral("ключключ") << QStringLiteral("замок");
}

void KeySearchTest::keys_that_decrypt_alike_make_one_row() {
    QFETCH(CipherId, cipher);
    QFETCH(QString, key);
    QFETCH(QString, alike);
    QFETCH(QString, other);
    QVERIFY(alike != key);
    const std::u32string text = (message + u'\n').toStdU32String();
    const ciphers::Cipher &engine = ciphers::cipher(cipher);
    const std::optional<std::u32string> by_alike =
        engine.decrypt(text, (alike + u'\n').toStdU32String());
    const std::optional<std::u32string> by_key =
        engine.decrypt(text, (key + u'\n').toStdU32String());
    QVERIFY2(by_alike && by_key, qPrintable(alike));
    QVERIFY(*by_alike == *by_key);
    KeyRows rows(cipher, text);
    const std::vector<KeyRow> made =
        rows.rows({::key(key.toStdU32String(), 90), ::key(alike.toStdU32String(), 90),
                   ::key(other.toStdU32String(), 40)},
                  10);
    QCOMPARE(made.size(), std::size_t{2});
    QCOMPARE(made[0].key, key.toStdU32String());
    QCOMPARE(made[1].key, other.toStdU32String());
    // And so in a list merged from two runs.
    const std::vector<KeyRow> merged =
        merged_rows(rows.rows({::key(other.toStdU32String(), 40)}, 10),
                    rows.rows({::key(alike.toStdU32String(), 90)}, 10), 10);
    QCOMPARE(merged.size(), std::size_t{2});
    QCOMPARE(merged[0].key, alike.toStdU32String());
}

void KeySearchTest::search_end_texts_never_contradict_data() {
    QTest::addColumn<int>("cipher");
    QTest::addColumn<int>("reason");
    QTest::addColumn<double>("best");   // the best key's likeness; < 0: none
    QTest::addColumn<double>("needed"); // likeness_needed
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("kept");
    const int playfair = static_cast<int>(CipherId::playfair);
    const int vigenere = static_cast<int>(CipherId::vigenere);
    const auto row = [](const char *name, int cipher, CrackReason reason, double best,
                        double needed, bool stopped = false, bool kept = false) {
        QTest::newRow(name) << cipher << static_cast<int>(reason) << best << needed << stopped
                            << kept;
    };
    row("short text, word reads above 50 %", playfair, CrackReason::too_short_for_unlisted_key, 82,
        50);
    row("short text, word reads below 50 %", playfair, CrackReason::too_short_for_unlisted_key, 31,
        50);
    row("all runs made, best below", playfair, CrackReason::no_credible_key, 44, 64);
    row("all runs made, best at the needed", playfair, CrackReason::no_credible_key, 63.6, 64);
    row("all runs made, no best", playfair, CrackReason::no_credible_key, -1, 50);
    row("time limit, best below", playfair, CrackReason::time_limit, 20, 50);
    row("time limit, best above", playfair, CrackReason::time_limit, 70, 64);
    row("vigenère, best below", vigenere, CrackReason::no_credible_key, 8, 50);
    row("stopped, keys kept", playfair, CrackReason::cancelled, -1, 0, true, true);
    row("stopped, no keys", playfair, CrackReason::cancelled, -1, 0, true, false);
}

// Whatever the outcome: a best key is never said to read "only" as well as
// what is needed or better; more time is advised only when time ran out; the
// stop and the time limit are each said once; the runs' count is one number.
void KeySearchTest::search_end_texts_never_contradict() {
    QFETCH(int, cipher);
    QFETCH(int, reason);
    QFETCH(double, best);
    QFETCH(double, needed);
    QFETCH(bool, stopped);
    QFETCH(bool, kept);
    CrackFailure failure{.reason = static_cast<CrackReason>(reason),
                         .have = 40,
                         .need = 300,
                         .unit = analysis::CountUnit::grid_characters,
                         .languages = {analysis::Language::russian},
                         .likeness_needed = needed,
                         .annealing_runs = 11};
    if (best >= 0)
        failure.best = analysis::KeyMet{U"ключ", analysis::Language::russian, 0.5, best};
    CrackReport report{{}, failure, {}};
    if (failure.reason == CrackReason::time_limit)
        report.notes.push_back({CrackNoteKind::ended_by_time_limit, {}, 11});
    if (stopped)
        report.notes.push_back({CrackNoteKind::ended_by_stop, {}, 11});
    const QString text = search_end_text({.cipher = static_cast<CipherId>(cipher),
                                          .report = report,
                                          .time_limit_seconds = 20,
                                          .stopped = stopped,
                                          .keys_kept = kept,
                                          .may_continue = true});

    const QRegularExpression only(
        QStringLiteral("лишь (\\d+) % \\(надёжным ключ считается от (\\d+) %\\)"));
    for (auto match = only.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch said = match.next();
        QVERIFY2(said.captured(1).toInt() < said.captured(2).toInt(), qPrintable(text));
    }
    if (best >= 0)
        QVERIFY2(text.contains(QStringLiteral("%1 %").arg(std::lround(best))), qPrintable(text));
    const bool out_of_time = failure.reason == CrackReason::time_limit;
    for (const QString &longer : {QStringLiteral("время поиска побольше"),
                                  QStringLiteral("время побольше"), QStringLiteral("подольше")})
        QVERIFY2(text.contains(longer) <= out_of_time, qPrintable(text));
    QVERIFY2(occurrences(text, QStringLiteral("остановлен")) <= 1, qPrintable(text));
    QVERIFY2(occurrences(text, QStringLiteral("Время поиска вышло")) <= 1, qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("ключ не найден")) || !kept, qPrintable(text));
    const QRegularExpression runs(QStringLiteral("(\\d+) попыт"));
    for (auto match = runs.globalMatch(text); match.hasNext();)
        QCOMPARE(match.next().captured(1), QStringLiteral("11"));
    // No sentence said twice.
    QStringList sentences = text.split(QStringLiteral(". "));
    const qsizetype count = sentences.size();
    sentences.removeDuplicates();
    QCOMPARE(sentences.size(), count);
}

void KeySearchTest::progress_says_time_spent_and_left_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("said");
    QTest::newRow("at the start") << 3.0 << 0.0 << QStringLiteral("прошло 3 с");
    QTest::newRow("under a tenth") << 12.4 << 0.09 << QStringLiteral("прошло 12 с");
    QTest::newRow("a tenth") << 10.0 << 0.1
                             << QStringLiteral("прошло 10 с, осталось около 1 мин 30 с");
    QTest::newRow("half") << 30.0 << 0.5 << QStringLiteral("прошло 30 с, осталось около 30 с");
    QTest::newRow("minutes") << 120.0 << 0.8 << QStringLiteral("прошло 2 мин, осталось около 30 с");
    QTest::newRow("done") << 42.0 << 1.0 << QStringLiteral("прошло 42 с");
}

void KeySearchTest::progress_says_time_spent_and_left() {
    QFETCH(double, elapsed);
    QFETCH(double, share);
    QFETCH(QString, said);
    QCOMPARE(progress_text(elapsed, share), said);
}

void KeySearchTest::keys_tables_and_charts_copy() {
    StoppedSearch stopped;
    stopped.told = {{key(U"ключ", 71), key(U"замок", 62)}};
    CipherWindow *window = open_cipher_window(CipherId::playfair);
    window->message_field()->setPlainText(message);
    window->key_field()->setPlainText(QStringLiteral("ключ"));
    auto *analysis = new AnalysisWindow(*window->fields(), window, stopped.function());
    analysis->show();
    KeySearchTab *search = analysis->key_search();
    search->find_button()->click();
    stop_after_call(search, stopped, 1);
    QClipboard *clipboard = QApplication::clipboard();
    QTreeWidget *keys = search->keys();
    keys->setCurrentItem(keys->topLevelItem(1));
    QTest::keySequence(keys, QKeySequence::Copy);
    QCOMPARE(clipboard->text(), QStringLiteral("замок"));
    QCOMPARE(tree_line(keys, keys->topLevelItem(0)).section(u'\t', 0, 1),
             QStringLiteral("ключ\t71 %"));
    const QStringList all = tree_text(keys).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(all.size(), 3);
    QVERIFY(all[0].startsWith(QStringLiteral("Ключ\tПохоже на язык\t")));

    // The table as text, a line per row; the chart as an image.
    analysis->tabs()->setCurrentWidget(analysis->table());
    QTableWidget *table = analysis->table()->table();
    table->setFocus();
    clipboard->clear();
    QTest::keySequence(table, QKeySequence::Copy);
    const QStringList lines = clipboard->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), table->rowCount());
    QCOMPARE(lines[0].split(u'\t').size(), table->columnCount());
    QVERIFY(lines[0].startsWith(QStringLiteral("к\tл\tю\tч")));
    analysis->tabs()->setCurrentWidget(analysis->frequencies());
    analysis->frequencies()->setFocus();
    clipboard->clear();
    QTest::keySequence(analysis->frequencies(), QKeySequence::Copy);
    QVERIFY(!clipboard->image().isNull());
}

QTEST_MAIN(KeySearchTest)
#include "key_search_test.moc"

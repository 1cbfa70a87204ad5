// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Analysis window benchmark, drawn off screen: the longest time the event loop
// is blocked while a key search runs. A zero-interval timer ticks as often as
// the event loop lets it; the longest gap between two ticks, from «Найти ключ»
// to the search's end, is how long the windows could not have answered. The
// analysis window stays open on the key search tab and repaints its progress
// bar meanwhile. Goal: under 50 ms.
//
// The message is the encryption of 1000 characters of Russian text (from the
// message catalogues, see breaking_texts.h) with a code word, so each search
// works on a text it can break.
#include "app/analysis_window.h"
#include "app/cipher_window.h"
#include "app/fonts.h"
#include "app/key_search_tab.h"
#include "app/text_field.h"
#include "bench/breaking_texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double goal_ms = 50;
constexpr std::size_t message_characters = 1000;

struct Measurement {
    double longest_gap_ms = 0;
    double longest_gap_at_ms = 0; // when it ended, from the press
    double search_ms = 0;
    long ticks = 0;
    bool found = false;
};

Measurement measure(ciphers::CipherId cipher, const QString &key, const std::u32string &plain) {
    CipherWindow window(cipher);
    window.show();
    window.key_field()->setPlainText(key);
    const std::u32string cipher_text =
        *ciphers::cipher(cipher).encrypt(plain, (key + u'\n').toStdU32String());
    window.message_field()->setPlainText(QString::fromStdU32String(cipher_text).trimmed());
    window.analysis();
    KeySearchTab *search = window.analysis_window()->key_search();

    Measurement result;
    QElapsedTimer clock, since_tick;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap_ms = since_tick.nsecsElapsed() / 1e6;
        if (gap_ms > result.longest_gap_ms) {
            result.longest_gap_ms = gap_ms;
            result.longest_gap_at_ms = clock.nsecsElapsed() / 1e6;
        }
        ++result.ticks;
        since_tick.restart();
    });
    QEventLoop loop;
    QObject::connect(search, &KeySearchTab::search_ended, &loop, &QEventLoop::quit);

    clock.start();
    since_tick.start();
    ticker.start();
    search->start(); // what a press of «Найти ключ» does
    if (search->searching())
        loop.exec();
    result.search_ms = clock.nsecsElapsed() / 1e6;
    result.found = search->keys()->topLevelItemCount() > 0;
    ticker.stop();
    window.close();
    return result;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    set_up_fonts_and_style();
    const bench::Corpus russian = bench::russian_corpus();
    const std::u32string plain = russian.text.substr(0, message_characters) + U'\n';

    struct Run {
        ciphers::CipherId cipher;
        const char *name;
        QString key;
    };
    const Run runs[] = {{ciphers::CipherId::playfair, "Playfair", QStringLiteral("шифровка")},
                        {ciphers::CipherId::polybius, "Polybius", QStringLiteral("шифровка")},
                        {ciphers::CipherId::vigenere, "Vigenère", QStringLiteral("шифровка")},
                        {ciphers::CipherId::caesar, "Caesar", QStringLiteral("7")}};
    std::printf("%-10s %12s %12s %10s %10s %8s\n", "cipher", "search ms", "longest ms", "at ms",
                "ticks", "found");
    bool met = true;
    for (const Run &run : runs) {
        const Measurement m = measure(run.cipher, run.key, plain);
        std::printf("%-10s %12.0f %12.1f %10.0f %10ld %8s\n", run.name, m.search_ms,
                    m.longest_gap_ms, m.longest_gap_at_ms, m.ticks, m.found ? "yes" : "no");
        if (run.cipher == ciphers::CipherId::playfair)
            met = m.longest_gap_ms < goal_ms;
    }
    std::printf("goal: the event loop blocked under %.0f ms while a Playfair search runs: %s\n",
                goal_ms, met ? "met" : "NOT met");
    return 0;
}

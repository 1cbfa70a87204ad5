// tainograf-screenshots DIR: renders every window of the program to PNG files in
// DIR without a display: the main window, each cipher window after one Encrypt
// of a sample message, the Info window and the five reference windows.
#include "app/cipher_window.h"
#include "app/desktop.h"
#include "app/fonts.h"
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

namespace {

struct Sample {
    Cipher cipher;
    const char *file;
    const char *key_field; // nullptr: no key field
    const char *key;
    const char *message_field;
    const char *encrypt_button;
    const char *info_button;
};

const Sample samples[] = {
    {Cipher::Caesar, "caesar", "sdvig_Vod_Ceasar", "3", "vvod_Text_Ceasar", "knopka_Shifr_Ceasar",
     "info_Caesar"},
    {Cipher::Atbash, "atbash", nullptr, nullptr, "vvod_Text_Atbash", "knopkaShifr_Atbash",
     "info_Atbash"},
    {Cipher::Vigenere, "vigenere", "vvod_Kod_Vigenere", "ключ", "vvod_Text_Vigenere",
     "knopka_Shifr_Vigenere", "info_Vigenere"},
    {Cipher::Playfair, "playfair", "vvod_Kod_Playfair", "шифр", "vvod_Text_Playfair",
     "knopka_Shifr_Playfair", "info_Playfair"},
    {Cipher::Polibiy, "polybius", "vvod_Kod_Polibiy", "ключ", "vvod_Text_Polibiy",
     "knopka_Shifr_Polibiy", "info_Polibiy"},
};

const char *const sample_message = "Съешь же ещё этих мягких французских булок, да выпей чаю. "
                                   "The quick brown fox jumps over the lazy dog 1234567890!";

bool save(QWidget *window, const QDir &dir, const QString &name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

template <typename T> T *child(QWidget *window, const char *name) {
    return window->findChild<T *>(QString::fromLatin1(name));
}

// The one window the last press opened: the newest child window of `parent`.
QWidget *newest_window(QWidget *parent) {
    QWidget *newest = nullptr;
    for (QObject *object : parent->children())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow())
            newest = widget;
    return newest;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tainograf-screenshots DIR\n");
        return 2;
    }
    set_up_fonts_and_style();
    if (!load_qt_translations())
        std::fprintf(stderr, "Qt's Russian translations not found; its own texts stay English\n");
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    std::printf("font: %s\n", qPrintable(QFontInfo(verdana(15)).family()));

    bool ok = true;
    auto *root = new MainWindow;
    root->show();
    ok &= save(root, dir, QStringLiteral("main"));
    root->Info();
    ok &= save(newest_window(root), dir, QStringLiteral("info"));

    for (const Sample &sample : samples) {
        CipherWindow *window = open_cipher_window(sample.cipher);
        if (sample.key_field)
            child<QPlainTextEdit>(window, sample.key_field)
                ->setPlainText(QString::fromUtf8(sample.key));
        child<QPlainTextEdit>(window, sample.message_field)
            ->setPlainText(QString::fromUtf8(sample_message));
        child<QPushButton>(window, sample.encrypt_button)->click();
        ok &= save(window, dir, QString::fromLatin1(sample.file));
        child<QPushButton>(window, sample.info_button)->click();
        ok &= save(newest_window(window), dir,
                   QStringLiteral("reference_") + QString::fromLatin1(sample.file));
        window->close();
    }
    root->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok ? 0 : 1;
}

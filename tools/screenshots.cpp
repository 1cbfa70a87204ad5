// tainograf-screenshots DIR: renders every window of the program to PNG files in
// DIR without a display: the main window, each cipher window after one Encrypt
// of a sample message, the Info window and the five reference windows.
#include "app/cipher_window.h"
#include "app/desktop.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/text_field.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

namespace {

// A key of each kind for the samples.
QString sample_key(ciphers::KeyKind key) {
    return key == ciphers::KeyKind::shift ? QStringLiteral("3") : QStringLiteral("ключ");
}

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

    for (const ciphers::Cipher &cipher : ciphers::all_ciphers()) {
        CipherWindow *window = open_cipher_window(cipher.id);
        if (window->key_field())
            window->key_field()->setPlainText(sample_key(cipher.key));
        window->message_field()->setPlainText(QString::fromUtf8(sample_message));
        window->Shifr();
        const QString file = QString::fromLatin1(cipher.name.data(), cipher.name.size());
        ok &= save(window, dir, file);
        window->reference();
        ok &= save(newest_window(window), dir, QStringLiteral("reference_") + file);
        window->close();
    }
    root->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok ? 0 : 1;
}

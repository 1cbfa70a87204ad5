// The cipher window and the table of what differs between the five ciphers.
#include "cipher_window.h"

#include "colours.h"
#include "fonts.h"
#include "reference_texts.h"
#include "reference_window.h"
#include "stacking.h"
#include "widgets.h"

#include "ciphers/atbash.h"
#include "ciphers/caesar.h"
#include "ciphers/playfair.h"
#include "ciphers/polybius.h"
#include "ciphers/vigenere.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Widget names as the rest of the program and its tests know them; a few are
// spelt differently from cipher to cipher.
struct WidgetNames {
    const char *window, *panel1, *key_label, *key_field, *message_label, *message_field, *panel2,
        *encrypt, *decrypt, *panel3, *output_field, *info;
};

struct CipherTraits {
    const char *caption; // read out by screen readers
    const char *title;
    const char *key_label; // nullptr: the window has no key label and no key field
    const char *key_accessible_name;
    QTextOption::WrapMode key_wrap;
    int suffix_line_breaks; // appended to every result
    CipherEngine encrypt;
    CipherEngine decrypt;
    QString (*reference_text)();
    QSize reference_size;
    WidgetNames names;
};

namespace {

constexpr auto by_characters = QTextOption::WrapAnywhere;
constexpr auto by_words = QTextOption::WrapAtWordBoundaryOrAnywhere;

// Atbash takes no key; these let it sit in the table beside the others.
std::optional<std::u32string> encrypt_Atbash(std::u32string_view message, std::u32string_view) {
    return ciphers::encrypt_Atbash(message);
}
std::optional<std::u32string> decrypt_Atbash(std::u32string_view message, std::u32string_view) {
    return ciphers::decrypt_Atbash(message);
}

// In the order of enum Cipher.
const CipherTraits cipher_traits[] = {
    {"Сдвиг Цезаря",
     "ТАЙНОГРАФ - СДВИГ ЦЕЗАРЯ",
     "Введите шаг",
     "Шаг сдвига",
     by_characters,
     1,
     ciphers::encrypt_Caesar,
     ciphers::decrypt_Caesar,
     reference_texts::caesar,
     {601, 300},
     {"root_Ceasar", "pole1_Ceasar", "lab1_Ceasar", "sdvig_Vod_Ceasar", "lab2_Ceasar",
      "vvod_Text_Ceasar", "pole2_Ceasar", "knopka_Shifr_Ceasar", "knopka_Deshifr_Ceasar",
      "pole3_Ceasar", "vuvod_Text_Ceasar", "info_Caesar"}},
    {"Шифр Атбаш",
     "ТАЙНОГРАФ - ШИФР АТБАШ",
     nullptr,
     nullptr,
     by_characters,
     1,
     encrypt_Atbash,
     decrypt_Atbash,
     reference_texts::atbash,
     {621, 280},
     {"root_Atbash", "pole1_Atbash", nullptr, nullptr, "lab_Atbash", "vvod_Text_Atbash",
      "pole2_Atbash", "knopkaShifr_Atbash", "knopka_Deshifr_Atbash", "pole3_Atbash",
      "vuvod_Text_Atbash", "info_Atbash"}},
    {"Шифр Виженера",
     "ТАЙНОГРАФ - ШИФР ВИЖЕНЕРА",
     "Введите кодовое слово",
     "Кодовое слово",
     by_words,
     2,
     ciphers::encrypt_Vigenere,
     ciphers::decrypt_Vigenere,
     reference_texts::vigenere,
     {591, 330},
     {"root_Vigenere", "pole1_Vigenere", "lab1_Vigenere", "vvod_Kod_Vigenere", "lab2_Vigenere",
      "vvod_Text_Vigenere", "pole2_Vigenere", "knopka_Shifr_Vigenere", "knopka_Deshifr_Vigenere",
      "pole3_Vigenere", "vuvod_Text_Vigenere", "info_Vigenere"}},
    {"Квадрат Плейфера",
     "ТАЙНОГРАФ - КВАДРАТ ПЛЕЙФЕРА",
     "Введите кодовое слово",
     "Кодовое слово",
     by_characters,
     2,
     ciphers::encrypt_Playfair,
     ciphers::decrypt_Playfair,
     reference_texts::playfair,
     {565, 355},
     {"root_Playfair", "pole1_Playfair", "lab1_Playfair", "vvod_Kod_Playfair", "lab2_Playfair",
      "vvod_Text_Playfair", "pole2_Playfair", "knopka_Shifr_Playfair", "knopka_Deshifr_Playfair",
      "pole3_Playfair", "vuvod_Text_Playfair", "info_Playfair"}},
    {"Метод Полибия",
     "ТАЙНОГРАФ - МЕТОД ПОЛИБИЯ",
     "Введите кодовое слово",
     "Кодовое слово",
     by_characters,
     2,
     ciphers::encrypt_Polibiy,
     ciphers::decrypt_Polibiy,
     reference_texts::polybius,
     {556, 330},
     {"root_Polibiy", "pole1_Polibiy", "lab1_Polibiy", "vvod_Kod_Polibiy", "lab2_Polibiy",
      "vvod_Text_Polibiy", "pole2_Polibiy", "knopka_Shifr_Polibiy", "knopka_Deshifr_Polibiy",
      "pole3_Polibiy", "vuvod_text_Polibiy", "info_Polibiy"}},
};

constexpr QSize window_size(800, 800);
constexpr int panel_border = 5;
constexpr QPoint info_button_place(749, 5); // inside panel 1, from the inner edge of its border

QRect inside_border(const QWidget *panel) {
    return panel->rect().adjusted(panel_border, panel_border, -panel_border, -panel_border);
}

QString text_of(const char *utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

CipherWindow::CipherWindow(Cipher cipher) : traits_(cipher_traits[static_cast<int>(cipher)]) {
    const WidgetNames &names = traits_.names;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(names.window));
    setWindowTitle(text_of(traits_.title));
    setAccessibleName(text_of(traits_.caption));
    setFixedSize(window_size);

    const QColor cyan2(x11("cyan2"));
    const QColor azure(x11("azure"));

    // Created in this order so that the info button, made last, lies on top.
    QFrame *panel1 = make_panel(this, names.panel1, cyan2);
    std::vector<Stacked> panel1_items;
    if (traits_.key_label) {
        QLabel *key_label =
            make_label(panel1, names.key_label, text_of(traits_.key_label), Qt::AlignCenter);
        key_field_ = make_field(panel1, names.key_field, text_of(traits_.key_accessible_name), 15,
                                QColor(x11("yellow")), traits_.key_wrap);
        // One line shows at a time; a scroll bar would not fit beside it.
        key_field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel1_items.push_back({key_label, size_in_characters(key_label, 100, 1)});
        panel1_items.push_back({key_field_, size_in_characters(key_field_, 100, 1)});
    }
    QLabel *message_label = make_label(panel1, names.message_label,
                                       QStringLiteral("Введите сообщение"), Qt::AlignCenter);
    message_field_ =
        make_field(panel1, names.message_field, QStringLiteral("Сообщение"), 20, azure, by_words);
    panel1_items.push_back({message_label, size_in_characters(message_label, 70, 1)});
    panel1_items.push_back({message_field_, size_in_characters(message_field_, 50, 9)});

    QFrame *panel2 = make_panel(this, names.panel2, cyan2);
    QPushButton *encrypt = make_button(panel2, names.encrypt, QStringLiteral("Зашифровать"),
                                       QStringLiteral("Зашифровать"));
    QPushButton *decrypt = make_button(panel2, names.decrypt, QStringLiteral("Расшифровать"),
                                       QStringLiteral("Расшифровать"));
    const QSize encrypt_size = size_in_characters(encrypt, 30, 2);
    const QSize decrypt_size = size_in_characters(decrypt, 29, 2);

    QFrame *panel3 = make_panel(this, names.panel3, cyan2);
    output_field_ =
        make_field(panel3, names.output_field, QStringLiteral("Результаты"), 20, azure, by_words);
    // Results soon outgrow the field; with its scroll bar there from the start
    // the first long result is laid out once, not again when the bar appears
    // and narrows the text (seconds for a single line of a million characters).
    output_field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const Stacked panel3_items[] = {{output_field_, size_in_characters(output_field_, 50, 12)}};

    QPushButton *info =
        make_button(panel1, names.info, QStringLiteral("i"), QStringLiteral("Справка о шифре"));
    new HoverColours(info, {QColor(x11("grey20")), QColor(x11("yellow"))},
                     {QColor(x11("grey11")), QColor(x11("yellow"))});

    // Panel 2 holds its two buttons side by side in one grid row.
    const QSize panel2_size(encrypt_size.width() + decrypt_size.width() + 2 * panel_border,
                            std::max(encrypt_size.height(), decrypt_size.height()) +
                                2 * panel_border);
    const Stacked panels[] = {{panel1, stacked_size(panel1_items, panel_border)},
                              {panel2, panel2_size},
                              {panel3, stacked_size(panel3_items, panel_border)}};
    stack_from_top(panels, rect());
    stack_from_top(panel1_items, inside_border(panel1));
    stack_from_top(panel3_items, inside_border(panel3));
    const QRect row = inside_border(panel2);
    encrypt->setGeometry(QRect(row.topLeft(), encrypt_size));
    decrypt->setGeometry(QRect(row.topLeft() + QPoint(encrypt_size.width(), 0), decrypt_size));
    info->setGeometry(QRect(info_button_place + QPoint(panel_border, panel_border),
                            size_in_characters(info, 2, 1)));

    connect(encrypt, &QPushButton::clicked, this, &CipherWindow::Shifr);
    connect(decrypt, &QPushButton::clicked, this, &CipherWindow::DeShifr);
    connect(info, &QPushButton::clicked, this, &CipherWindow::reference);
}

void CipherWindow::Shifr() {
    act(traits_.encrypt);
}

void CipherWindow::DeShifr() {
    act(traits_.decrypt);
}

void CipherWindow::reference() {
    auto *window = new ReferenceWindow(this, traits_.reference_text(), traits_.reference_size,
                                       QStringLiteral("Справка: ") + text_of(traits_.caption));
    window->show();
}

void CipherWindow::act(CipherEngine engine) {
    const std::u32string message = field_text(*message_field_);
    const std::u32string key = key_field_ ? field_text(*key_field_) : std::u32string();
    const std::optional<std::u32string> result = engine(message, key);
    if (!result)
        return; // an action failure leaves every field as it was
    // Result and suffix go in as one edit, without first joining them into
    // yet another copy of a long text.
    QTextCursor start(output_field_->document());
    start.beginEditBlock();
    start.insertText(QString::fromStdU32String(*result));
    start.insertText(QString(traits_.suffix_line_breaks, u'\n'));
    start.endEditBlock();
}

CipherWindow *open_cipher_window(Cipher cipher) {
    auto *window = new CipherWindow(cipher);
    window->show();
    return window;
}

std::u32string field_text(const QPlainTextEdit &field) {
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps
    // every character and marks line breaks as paragraph separators. One pass
    // decodes it and puts the line breaks back, into a string sized once.
    const QString text = field.document()->toRawText();
    std::u32string characters;
    characters.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit == QChar::ParagraphSeparator)
            characters.push_back(U'\n');
        else if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            characters.push_back(QChar::surrogateToUcs4(unit, text[++i]));
        else if (unit.isSurrogate()) // half a pair: what QString::toUcs4() makes of it too
            characters.push_back(QChar::ReplacementCharacter);
        else
            characters.push_back(unit.unicode());
    }
    characters.push_back(U'\n');
    return characters;
}

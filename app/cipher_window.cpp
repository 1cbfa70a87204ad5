// The cipher window, and the table of what each cipher's window adds to the
// catalogue: title, widget names, wrap mode, suffix, reference text and size.
#include "cipher_window.h"

#include "colours.h"
#include "fonts.h"
#include "reference_texts.h"
#include "reference_window.h"
#include "stacking.h"
#include "text_field.h"
#include "widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Widget names as the rest of the program and its tests know them; a few are
// spelt differently from cipher to cipher.
struct WidgetNames {
    const char *window, *panel1;
    const char *key_label = nullptr, *key_field = nullptr; // none without a key
    const char *message_label, *message_field, *panel2, *encrypt, *decrypt, *panel3, *output_field,
        *info;
};

// What a cipher's window adds to the catalogue.
struct CipherWindowTraits {
    ciphers::CipherId cipher;
    const char *title;
    QTextOption::WrapMode key_wrap = QTextOption::WrapAnywhere;
    int suffix_line_breaks; // appended to every result
    QString (*reference_text)();
    QSize reference_size;
    WidgetNames names;
};

namespace {

using ciphers::CipherId;
using ciphers::KeyKind;

const CipherWindowTraits cipher_window_traits[] = {
    {.cipher = CipherId::caesar,
     .title = "ТАЙНОГРАФ - СДВИГ ЦЕЗАРЯ",
     .suffix_line_breaks = 1,
     .reference_text = reference_texts::caesar,
     .reference_size = {601, 300},
     .names = {.window = "root_Ceasar",
               .panel1 = "pole1_Ceasar",
               .key_label = "lab1_Ceasar",
               .key_field = "sdvig_Vod_Ceasar",
               .message_label = "lab2_Ceasar",
               .message_field = "vvod_Text_Ceasar",
               .panel2 = "pole2_Ceasar",
               .encrypt = "knopka_Shifr_Ceasar",
               .decrypt = "knopka_Deshifr_Ceasar",
               .panel3 = "pole3_Ceasar",
               .output_field = "vuvod_Text_Ceasar",
               .info = "info_Caesar"}},
    {.cipher = CipherId::atbash,
     .title = "ТАЙНОГРАФ - ШИФР АТБАШ",
     .suffix_line_breaks = 1,
     .reference_text = reference_texts::atbash,
     .reference_size = {621, 280},
     .names = {.window = "root_Atbash",
               .panel1 = "pole1_Atbash",
               .message_label = "lab_Atbash",
               .message_field = "vvod_Text_Atbash",
               .panel2 = "pole2_Atbash",
               .encrypt = "knopkaShifr_Atbash",
               .decrypt = "knopka_Deshifr_Atbash",
               .panel3 = "pole3_Atbash",
               .output_field = "vuvod_Text_Atbash",
               .info = "info_Atbash"}},
    {.cipher = CipherId::vigenere,
     .title = "ТАЙНОГРАФ - ШИФР ВИЖЕНЕРА",
     .key_wrap = QTextOption::WrapAtWordBoundaryOrAnywhere,
     .suffix_line_breaks = 2,
     .reference_text = reference_texts::vigenere,
     .reference_size = {591, 330},
     .names = {.window = "root_Vigenere",
               .panel1 = "pole1_Vigenere",
               .key_label = "lab1_Vigenere",
               .key_field = "vvod_Kod_Vigenere",
               .message_label = "lab2_Vigenere",
               .message_field = "vvod_Text_Vigenere",
               .panel2 = "pole2_Vigenere",
               .encrypt = "knopka_Shifr_Vigenere",
               .decrypt = "knopka_Deshifr_Vigenere",
               .panel3 = "pole3_Vigenere",
               .output_field = "vuvod_Text_Vigenere",
               .info = "info_Vigenere"}},
    {.cipher = CipherId::playfair,
     .title = "ТАЙНОГРАФ - КВАДРАТ ПЛЕЙФЕРА",
     .suffix_line_breaks = 2,
     .reference_text = reference_texts::playfair,
     .reference_size = {565, 355},
     .names = {.window = "root_Playfair",
               .panel1 = "pole1_Playfair",
               .key_label = "lab1_Playfair",
               .key_field = "vvod_Kod_Playfair",
               .message_label = "lab2_Playfair",
               .message_field = "vvod_Text_Playfair",
               .panel2 = "pole2_Playfair",
               .encrypt = "knopka_Shifr_Playfair",
               .decrypt = "knopka_Deshifr_Playfair",
               .panel3 = "pole3_Playfair",
               .output_field = "vuvod_Text_Playfair",
               .info = "info_Playfair"}},
    {.cipher = CipherId::polybius,
     .title = "ТАЙНОГРАФ - МЕТОД ПОЛИБИЯ",
     .suffix_line_breaks = 2,
     .reference_text = reference_texts::polybius,
     .reference_size = {556, 330},
     .names = {.window = "root_Polibiy",
               .panel1 = "pole1_Polibiy",
               .key_label = "lab1_Polibiy",
               .key_field = "vvod_Kod_Polibiy",
               .message_label = "lab2_Polibiy",
               .message_field = "vvod_Text_Polibiy",
               .panel2 = "pole2_Polibiy",
               .encrypt = "knopka_Shifr_Polibiy",
               .decrypt = "knopka_Deshifr_Polibiy",
               .panel3 = "pole3_Polibiy",
               .output_field = "vuvod_text_Polibiy",
               .info = "info_Polibiy"}},
};

const CipherWindowTraits &traits_of(CipherId cipher) {
    const auto found =
        std::find_if(std::begin(cipher_window_traits), std::end(cipher_window_traits),
                     [cipher](const auto &traits) { return traits.cipher == cipher; });
    Q_ASSERT(found != std::end(cipher_window_traits));
    return *found;
}

// The key field's label and spoken name follow from what the key is.
struct KeyTexts {
    QString label, accessible_name;
};

KeyTexts key_texts(KeyKind key) {
    if (key == KeyKind::shift)
        return {QStringLiteral("Введите шаг"), QStringLiteral("Шаг сдвига")};
    return {QStringLiteral("Введите кодовое слово"), QStringLiteral("Кодовое слово")};
}

constexpr QSize window_size(800, 800);
constexpr int panel_border = 5;
constexpr QPoint info_button_place(749, 5); // inside panel 1, from the inner edge of its border

QRect inside_border(const QWidget *panel) {
    return panel->rect().adjusted(panel_border, panel_border, -panel_border, -panel_border);
}

} // namespace

CipherWindow::CipherWindow(CipherId cipher)
    : cipher_(ciphers::cipher(cipher)), traits_(traits_of(cipher)) {
    const WidgetNames &names = traits_.names;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(names.window));
    setWindowTitle(QString::fromUtf8(traits_.title));
    setAccessibleName(caption_of(cipher));
    setFixedSize(window_size);

    const QColor cyan2(x11("cyan2"));
    const QColor azure(x11("azure"));

    // Created in this order so that the info button, made last, lies on top.
    QFrame *panel1 = make_panel(this, names.panel1, cyan2);
    std::vector<Stacked> panel1_items;
    if (cipher_.key != KeyKind::none) {
        const KeyTexts texts = key_texts(cipher_.key);
        QLabel *key_label = make_label(panel1, names.key_label, texts.label, Qt::AlignCenter);
        key_field_ = make_field(panel1, names.key_field, texts.accessible_name, 15,
                                QColor(x11("yellow")), traits_.key_wrap);
        // One line shows at a time; a scroll bar would not fit beside it.
        key_field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel1_items.push_back({key_label, size_in_characters(key_label, 100, 1)});
        panel1_items.push_back({key_field_, size_in_characters(key_field_, 100, 1)});
    }
    QLabel *message_label = make_label(panel1, names.message_label,
                                       QStringLiteral("Введите сообщение"), Qt::AlignCenter);
    message_field_ = make_field(panel1, names.message_field, QStringLiteral("Сообщение"), 20, azure,
                                QTextOption::WrapAtWordBoundaryOrAnywhere);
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
    output_field_ = make_field(panel3, names.output_field, QStringLiteral("Результаты"), 20, azure,
                               QTextOption::WrapAtWordBoundaryOrAnywhere);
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
    act(cipher_.encrypt);
}

void CipherWindow::DeShifr() {
    act(cipher_.decrypt);
}

void CipherWindow::reference() {
    auto *window = new ReferenceWindow(this, traits_.reference_text(), traits_.reference_size,
                                       QStringLiteral("Справка: ") + caption_of(cipher_.id));
    window->show();
}

void CipherWindow::act(ciphers::Operation operation) {
    const std::u32string message = message_field_->field_text();
    const std::u32string key = key_field_ ? key_field_->field_text() : std::u32string();
    const std::optional<std::u32string> result = operation(message, key);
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

QString caption_of(CipherId cipher) {
    const std::string_view caption = ciphers::cipher(cipher).caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

CipherWindow *open_cipher_window(CipherId cipher) {
    auto *window = new CipherWindow(cipher);
    window->show();
    return window;
}

// The main window, built from the tables of its buttons and description labels.
#include "main_window.h"

#include "cipher_window.h"
#include "colours.h"
#include "fonts.h"
#include "reference_texts.h"
#include "reference_window.h"
#include "widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <span>

namespace {

constexpr QSize window_size(800, 700);
constexpr QRect panel_place(10, 10, 780, 680);
constexpr int panel_border = 5;

using ciphers::CipherId;

// What each cipher's button adds to the catalogue; its text is the cipher's caption.
struct CipherButton {
    CipherId cipher;
    const char *name;
    int y;
    QRgb hover_background;
    QRgb hover_text;
};

const CipherButton cipher_buttons[] = {
    {.cipher = CipherId::caesar,
     .name = "knopka_Caesar",
     .y = 30,
     .hover_background = x11("blue2"),
     .hover_text = x11("yellow")},
    {.cipher = CipherId::atbash,
     .name = "knopka_Atbash",
     .y = 160,
     .hover_background = x11("gold"),
     .hover_text = x11("black")},
    {.cipher = CipherId::vigenere,
     .name = "knopka_Vigenere",
     .y = 290,
     .hover_background = x11("red3"),
     .hover_text = x11("yellow")},
    {.cipher = CipherId::playfair,
     .name = "knopka_Playfair",
     .y = 420,
     .hover_background = x11("purple"),
     .hover_text = x11("yellow")},
    {.cipher = CipherId::polybius,
     .name = "knopka_Polibiy",
     .y = 550,
     .hover_background = x11("grey"),
     .hover_text = x11("yellow")},
};
constexpr int cipher_button_x = 10;

struct Description {
    const char *name;
    int x;
    int y;
    const char *text; // trailing spaces of a line belong to it
};

const Description descriptions[] = {
    {"lab_Caesar", 260, 10,
     "Шифр простой замены. При шифровании \n"
     "каждый символ заменяется другим, стоящим\n"
     "от него в алфавите на k позиций. Прост \n"
     "в реализации, но не устойчив к взлому."},
    {"lab_Atbash", 260, 140,
     "Шифр простой замены, использованный \n"
     "впервые для еврейского алфавита. \n"
     "Замена первой буквы алфавита на последню,\n"
     "второй на предпоследнюю и т.д. Не надежен."},
    {"lab_Vigenere", 260, 270,
     "Метод многоалфавитной замены с кодовым \n"
     "словом. При шифровании каждая буква \n"
     "заменяется на символ, стоящий на k позиций\n"
     "правее, где k – место буквы в кодовом слове."},
    {"lab_Playfair", 260, 400,
     "Криптоустойчивый шифр с использованием \n"
     "матрицы и кодового слова. Алгоритм          \n"
     "зашифровывает пары символов сообщения\n"
     "в зависимости от их положения в матрице."},
    {"lab_Polibiy", 259, 530,
     "Нестандартный шифр с применением матрицы.\n"
     "Сообщение преобразуется в координаты, \n"
     "которые записываются вертикально, а \n"
     "считываются горизонтально. Криптоустойчив."},
};

constexpr QPoint help_place(712, -2);
constexpr QSize info_window_size(353, 300);

const Colours normal_button{QColor(x11("grey11")), QColor(x11("yellow"))};

// Positions inside the panel count from the inner edge of its border.
void place_in_panel(QWidget *widget, QPoint place, QSize size) {
    widget->setGeometry(QRect(place + QPoint(panel_border, panel_border), size));
}

void add_description(QWidget *panel, const Description &description) {
    QLabel *label = make_label(panel, description.name, QString::fromUtf8(description.text),
                               Qt::AlignLeft | Qt::AlignTop);
    place_in_panel(label, {description.x, description.y}, label->sizeHint());
}

} // namespace

MainWindow::MainWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("root"));
    setWindowTitle(QStringLiteral("ТАЙНОГРАФ"));
    setAccessibleName(QStringLiteral("Тайнограф"));
    setFixedSize(window_size);
    set_background(this, QColor(x11("cyan2")));

    // Widgets are created in this order because a later one lies on top of an
    // earlier one where they overlap (the Help button above the Caesar label).
    QFrame *panel = make_panel(this, "pole", QColor(x11("black")));
    panel->setGeometry(panel_place);

    for (const CipherButton &entry : cipher_buttons) {
        const QString text = caption_of(entry.cipher);
        QPushButton *button = make_button(panel, entry.name, text, text);
        place_in_panel(button, {cipher_button_x, entry.y}, size_in_characters(button, 17, 2));
        new HoverColours(button, {QColor(entry.hover_background), QColor(entry.hover_text)},
                         normal_button);
        const CipherId cipher = entry.cipher;
        connect(button, &QPushButton::clicked, this, [cipher] { open_cipher_window(cipher); });
    }

    add_description(panel, descriptions[0]);

    QPushButton *help = make_button(panel, "knopka_Info", QStringLiteral("Help"),
                                    QStringLiteral("Справка о программе"));
    place_in_panel(help, help_place, size_in_characters(help, 4, 1));
    new HoverColours(help, {QColor(x11("grey20")), QColor(x11("yellow"))}, normal_button);
    connect(help, &QPushButton::clicked, this, &MainWindow::Info);

    for (const Description &description : std::span(descriptions).subspan(1))
        add_description(panel, description);
}

void MainWindow::Info() {
    auto *window = new ReferenceWindow(this, reference_texts::info(), info_window_size,
                                       QStringLiteral("Справка о программе"));
    window->show();
}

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

struct CipherButton {
    Cipher cipher;
    const char *name;
    const char *text;
    int y;
    QRgb hover_background;
    QRgb hover_text;
};

const CipherButton cipher_buttons[] = {
    {Cipher::Caesar, "knopka_Caesar", "Сдвиг Цезаря", 30, x11("blue2"), x11("yellow")},
    {Cipher::Atbash, "knopka_Atbash", "Шифр Атбаш", 160, x11("gold"), x11("black")},
    {Cipher::Vigenere, "knopka_Vigenere", "Шифр Виженера", 290, x11("red3"), x11("yellow")},
    {Cipher::Playfair, "knopka_Playfair", "Квадрат Плейфера", 420, x11("purple"), x11("yellow")},
    {Cipher::Polibiy, "knopka_Polibiy", "Метод Полибия", 550, x11("grey"), x11("yellow")},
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
        const QString text = QString::fromUtf8(entry.text);
        QPushButton *button = make_button(panel, entry.name, text, text);
        place_in_panel(button, {cipher_button_x, entry.y}, size_in_characters(button, 17, 2));
        new HoverColours(button, {QColor(entry.hover_background), QColor(entry.hover_text)},
                         normal_button);
        const Cipher cipher = entry.cipher;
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

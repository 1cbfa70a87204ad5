// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' row of each cipher. The object names here are kept for the
// program's outside contract: docs/names.md says which and why.
#include "window_catalogue.h"

#include "colours.h"

#include <array>

namespace {

using ciphers::CipherId;

constexpr std::array<WindowRow, ciphers::cipher_count> window_rows{{
    {.cipher = CipherId::caesar,
     .button_name = "knopka_Caesar",
     .button_y = 30,
     .hover_background = x11("blue2"),
     .hover_text = x11("yellow"),
     .description_name = "lab_Caesar",
     .description_place = {260, 10},
     .description = "Шифр простой замены. При шифровании \n"
                    "каждый символ заменяется другим, стоящим\n"
                    "от него в алфавите на k позиций. Прост \n"
                    "в реализации, но не устойчив к взлому.",
     .of_whom = "Цезаря",
     .cipher_name = "шифр Цезаря",
     .title = "ТАЙНОГРАФ - СДВИГ ЦЕЗАРЯ",
     .suffix_line_breaks = 1,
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
     .button_name = "knopka_Atbash",
     .button_y = 160,
     .hover_background = x11("gold"),
     .hover_text = x11("black"),
     .description_name = "lab_Atbash",
     .description_place = {260, 140},
     .description = "Шифр простой замены, использованный \n"
                    "впервые для еврейского алфавита. \n"
                    "Замена первой буквы алфавита на последню,\n"
                    "второй на предпоследнюю и т.д. Не надежен.",
     .of_whom = "Атбаша",
     .cipher_name = "шифр Атбаш",
     .title = "ТАЙНОГРАФ - ШИФР АТБАШ",
     .suffix_line_breaks = 1,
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
     .button_name = "knopka_Vigenere",
     .button_y = 290,
     .hover_background = x11("red3"),
     .hover_text = x11("yellow"),
     .description_name = "lab_Vigenere",
     .description_place = {260, 270},
     .description = "Метод многоалфавитной замены с кодовым \n"
                    "словом. При шифровании каждая буква \n"
                    "заменяется на символ, стоящий на k позиций\n"
                    "правее, где k – место буквы в кодовом слове.",
     .of_whom = "Виженера",
     .cipher_name = "шифр Виженера",
     .title = "ТАЙНОГРАФ - ШИФР ВИЖЕНЕРА",
     .key_wrap = QTextOption::WrapAtWordBoundaryOrAnywhere,
     .suffix_line_breaks = 2,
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
     .button_name = "knopka_Playfair",
     .button_y = 420,
     .hover_background = x11("purple"),
     .hover_text = x11("yellow"),
     .description_name = "lab_Playfair",
     .description_place = {260, 400},
     .description = "Криптоустойчивый шифр с использованием \n"
                    "матрицы и кодового слова. Алгоритм          \n"
                    "зашифровывает пары символов сообщения\n"
                    "в зависимости от их положения в матрице.",
     .of_whom = "Плейфера",
     .cipher_name = "шифр Плейфера",
     .title = "ТАЙНОГРАФ - КВАДРАТ ПЛЕЙФЕРА",
     .suffix_line_breaks = 2,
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
     .button_name = "knopka_Polibiy",
     .button_y = 550,
     .hover_background = x11("grey"),
     .hover_text = x11("yellow"),
     .description_name = "lab_Polibiy",
     .description_place = {259, 530},
     .description = "Нестандартный шифр с применением матрицы.\n"
                    "Сообщение преобразуется в координаты, \n"
                    "которые записываются вертикально, а \n"
                    "считываются горизонтально. Криптоустойчив.",
     .of_whom = "Полибия",
     .cipher_name = "шифр Полибия",
     .title = "ТАЙНОГРАФ - МЕТОД ПОЛИБИЯ",
     .suffix_line_breaks = 2,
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
}};

static_assert(ciphers::a_row_per_cipher(window_rows, &WindowRow::cipher));

} // namespace

const WindowRow &window_row(CipherId cipher) {
    return ciphers::row_for(window_rows, cipher);
}

QString of_whom(CipherId cipher) {
    return QString::fromUtf8(window_row(cipher).of_whom);
}

QString cipher_name(CipherId cipher) {
    return QString::fromUtf8(window_row(cipher).cipher_name);
}

QString caption_of(CipherId cipher) {
    const std::string_view caption = ciphers::cipher(cipher).caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

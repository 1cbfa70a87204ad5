// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window texts, one source line per line of text; the heading (first
// line) of each text is indented by its own number of spaces. Letters are
// Cyrillic except the Roman numerals, "k", "n", the "x" of table sizes and the
// "c" of "cдвиг" in the Info text, which are Latin. Trailing spaces, the double
// space and each choice of hyphen-minus or en dash ("–") are deliberate: the
// windows show the texts exactly as written here.
#include "reference_texts.h"

#include <array>
#include <span>

namespace {

using Lines = std::span<const char8_t *const>;

QString text_from_lines(int heading_indent, Lines lines) {
    QString text(heading_indent, u' ');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += QString(lines[i]);
    }
    return text;
}

constexpr int info_indent = 7;
constexpr const char8_t *info_lines[] = {
    u8"Программа-тайнограф",
    u8"Данная программа реализует",
    u8"алгоритмы шифрования:",
    u8"- \u0063двиг Цезаря", // Latin "c" (U+0063)
    u8"- шифр Атбаш ",
    u8"- шифр Виженера",
    u8"- квадрат Плейфера",
    u8"- метод Полибия ",
    u8"Шифрует и расшифровывает",
    u8"короткие русские и",
    u8"английские тексты.",
    u8"Версия 1.0",
};

constexpr int caesar_indent = 22;
constexpr const char8_t *caesar_lines[] = {
    u8"СПРАВКА - СДВИГ ЦЕЗАРЯ",
    u8"Сдвиг Цезаря – один из самых древних шифров ",
    u8"V – IV веков до н. э. Шифр назван в честь римского",
    u8"императора Гая Юлия Цезаря. При шифровании",
    u8"каждый символ заменяется другим, стоящим",
    u8"от него в алфавите на k число позиций.",
    u8"",
    u8"Алгоритм шифрует русские и английские буквы, цифры.",
    u8"Остальные символы (.,!?*\\& и др.) не шифруются.",
    u8"Шифр Цезаря имеет простую реализацию; но его легко",
    u8"взломать, просто перебрав все возможные значения",
    u8"сдвигов (ведь их не больше, чем букв в алфавите).",
};

constexpr int atbash_indent = 22;
constexpr const char8_t *atbash_lines[] = {
    u8"СПРАВКА - ШИФР АТБАШ ",
    u8"Шифр Атбаша – это шифр простой замены, впервые",
    u8"использованный для еврейского алфавита VI - XIV н.э. ",
    u8"Шифрование происходит заменой первой буквы алфавита",
    u8"на последнюю, второй на предпоследнюю и т.д.",
    u8"",
    u8"Алгоритм шифрует русские и английские буквы, цифры.",
    u8"Остальны\\е символы (.,!?*\\& и др.) не шифруются.",
    u8"Этот шифр является одним из самых простых, его очень ",
    u8"легко разгадать; очень прост в реализации.",
    u8"Объем зашифрованных данных не изменяется.",
};

constexpr int vigenere_indent = 16;
constexpr const char8_t *vigenere_lines[] = {
    u8"СПРАВКА - ШИФР ВИЖЕНЕРА",
    u8"Шифр Виженера – это метод шифрования  текста ",
    u8"с использованием кодового слова. ",
    u8"Названный именем французского дипломата XVI века, ",
    u8"он был изобретен независимо друг от друга разными",
    u8"людьми. Примечательно, что Блез де Виженер не был",
    u8"среди них: он лишь убедил короля Генриха III",
    u8"использовать его. Название шифр получил в XIX веке.",
    u8"",
    u8"Для работы алгоритма нужно кодовое слово. ",
    u8"При шифровании n-ная буква сообщения заменяется ",
    u8"на символ, стоящий на k позиций правее, ",
    u8"где k – место в алфавите n-ной буквы в кодовом слове.",
};

constexpr int playfair_indent = 11;
constexpr const char8_t *playfair_lines[] = {
    u8"СПРАВКА - КВАДРАТ ПЛЕЙФЕРА",
    u8"В начале 1850-х ученый Чарльз Уитстон придумал",
    u8"так называемый «прямоугольный шифр».",
    u8"Его близкий друг Лайон Плейфер рассказал об этом",
    u8"шифре во время встречи министру внутренних дел ",
    u8"лорду Пальмерстону.",
    u8"",
    u8"Для шифрования создается кодовое слово ",
    u8"и таблица - русская 4x8, английская 5x5. ",
    u8"Таблица заполняется сначала кодом, а затем",
    u8"остальными буквами. Повторяющиеся буквы",
    u8"в таблице удаляются. Далее сообщение разбивается ",
    u8"по две буквы, которые шифруются в зависимости от",
    u8"их положения в таблице.",
};

constexpr int polybius_indent = 19;
constexpr const char8_t *polybius_lines[] = {
    u8"СПРАВКА - МЕТОД ПОЛИБИЯ",
    u8"Метод Полибия – шифр замены III век до\u00A0н. э.", // no-break space before "н."
    u8"Для шифрования создается таблица 4x8. Она",
    u8"заполняется буквами алфавита (без Ё), и каждому",
    u8"символу присваиваются номер столбца и номер",
    u8"строки. Сообщение преобразуется в координаты,",
    u8"которые записываются вертикально, а считываются",
    u8"горизонтально. Далее координаты преобразуются",
    u8"в буквы по изначальной таблице. ",
    u8"",
    u8"Шифр Полибия имеет хорошую криптостойкость и",
    u8"простую реализацию, но требует создания",
    u8"нескольких таблиц.",
};

// A cipher's text, at its cipher's index.
struct CipherText {
    ciphers::CipherId cipher;
    int heading_indent;
    Lines lines;
};

constexpr std::array<CipherText, ciphers::cipher_count> cipher_texts{{
    {ciphers::CipherId::caesar, caesar_indent, caesar_lines},
    {ciphers::CipherId::atbash, atbash_indent, atbash_lines},
    {ciphers::CipherId::vigenere, vigenere_indent, vigenere_lines},
    {ciphers::CipherId::playfair, playfair_indent, playfair_lines},
    {ciphers::CipherId::polybius, polybius_indent, polybius_lines},
}};
static_assert(ciphers::a_row_per_cipher(cipher_texts, &CipherText::cipher));

} // namespace

namespace reference_texts {

QString info() {
    static const QString text = text_from_lines(info_indent, info_lines);
    return text;
}

QString of(ciphers::CipherId cipher) {
    static const std::array texts = [] {
        std::array<QString, ciphers::cipher_count> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = text_from_lines(cipher_texts[i].heading_indent, cipher_texts[i].lines);
        return made;
    }();
    return ciphers::row_for(texts, cipher);
}

} // namespace reference_texts

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_by_step_tab.h"

#include "cipher_fields.h"
#include "cipher_table_view.h"
#include "colours.h"
#include "fonts.h"
#include "russian_numbers.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using tables::CipherStep;
using tables::Direction;
using tables::StepRule;

constexpr int pause_ms = 300;     // after the last edit of the message
constexpr int digits_around = 14; // Polybius's coordinates shown either side of a step
constexpr int result_lines = 3;
// The grid ciphers' cells here share the tab with the rule, the coordinates
// and the result: smaller than on the «Таблица» tab.
constexpr int grid_points = 16;
constexpr int least_grid_cell = 26;

QString quoted(std::u32string_view text) {
    QString shown;
    for (char32_t c : text)
        shown += shown_in_cell(c);
    return u'«' + shown + u'»';
}

QString places(int amount) {
    return count_of(static_cast<std::size_t>(amount), {"место", "места", "мест"});
}

// The characters in the cells a step writes.
std::u32string written(const tables::StepWalk &walk, const CipherStep &step) {
    std::u32string characters;
    for (const tables::Spot &spot : step.to)
        characters.push_back(walk.table.rows[spot.row].cells[spot.cell].character);
    return characters;
}

QString playfair_rule(const CipherStep &step, const std::u32string &out, bool encrypting) {
    QString rule;
    switch (step.rule) {
    case StepRule::same_row:
        rule = encrypting ? QStringLiteral("одна строка — берём букву справа от каждой (за "
                                           "краем строки — её начало)")
                          : QStringLiteral("одна строка — берём букву слева от каждой (за "
                                           "краем строки — её конец)");
        break;
    case StepRule::same_column:
        rule = encrypting ? QStringLiteral("один столбец — берём букву под каждой (под нижней — "
                                           "верхнюю)")
                          : QStringLiteral("один столбец — берём букву над каждой (над верхней — "
                                           "нижнюю)");
        break;
    default:
        rule = QStringLiteral("разные строки и столбцы — углы прямоугольника: каждая буква "
                              "меняется на букву своей строки в столбце другой");
        break;
    }
    QString text = QStringLiteral("Пара %1: %2 → %3.").arg(quoted(step.taken), rule, quoted(out));
    if (step.filler)
        text += QStringLiteral(" В пару вставлена «я»: две одинаковые буквы в паре разбиваются "
                               "ею, а последней букве без пары она даёт пару.");
    if (step.fillers_dropped > 0)
        text += QStringLiteral(" «яя» — вставка шифра, а не текст: её убираем.");
    return text;
}

QString polybius_rule(const CipherStep &step, const std::u32string &out, bool encrypting) {
    if (step.rule == StepRule::coordinates)
        return encrypting ? QStringLiteral("%1 стоит в строке %2, столбце %3: записываем столбец "
                                           "координат — сверху %2, снизу %3.")
                                .arg(quoted(step.taken))
                                .arg(step.row_digit)
                                .arg(step.column_digit)
                          : QStringLiteral("%1 стоит в строке %2, столбце %3: дописываем %2 и %3 в "
                                           "ряд координат.")
                                .arg(quoted(step.taken))
                                .arg(step.row_digit)
                                .arg(step.column_digit);
    return encrypting ? QStringLiteral("Читаем ряд координат по две цифры: %1 и %2 — строка %1, "
                                       "столбец %2 → %3.")
                            .arg(step.row_digit)
                            .arg(step.column_digit)
                            .arg(quoted(out))
                      : QStringLiteral("Столбец координат: сверху %1, снизу %2 — строка %1, "
                                       "столбец %2 → %3.")
                            .arg(step.row_digit)
                            .arg(step.column_digit)
                            .arg(quoted(out));
}

QString rule_text(ciphers::CipherId cipher, const tables::StepWalk &walk, const CipherStep &step,
                  bool encrypting) {
    const QString direction = encrypting ? QStringLiteral("вперёд") : QStringLiteral("назад");
    const std::u32string &taken = step.taken, out = written(walk, step);
    switch (step.rule) {
    case StepRule::shift:
        return QStringLiteral("%1: сдвигаем на %2 %3 по её алфавиту → %4.")
            .arg(quoted(taken), places(step.amount), direction, quoted(out));
    case StepRule::mirror:
        return QStringLiteral("%1: берём знак, стоящий на том же месте от другого конца "
                              "алфавита, → %2.")
            .arg(quoted(taken), quoted(out));
    case StepRule::key_letter_shift:
        return QStringLiteral("Буква ключа %1 сдвигает на %2: %3 → на %2 %4 по её алфавиту → %5.")
            .arg(quoted(std::u32string(1, step.key_letter)), places(step.amount), quoted(taken),
                 direction, quoted(out));
    case StepRule::passes:
        return cipher == ciphers::CipherId::playfair || cipher == ciphers::CipherId::polybius
                   ? QStringLiteral("Этих знаков нет в сетке шифра: они откладываются и "
                                    "возвращаются на своё место.")
                   : QStringLiteral("Этих знаков шифр не меняет: они остаются как есть.");
    case StepRule::coordinates:
    case StepRule::cell_of_digits:
        return polybius_rule(step, out, encrypting);
    default:
        return playfair_rule(step, out, encrypting);
    }
}

QString refusal_text(tables::StepWalk::Refusal refusal, ciphers::CipherId cipher) {
    switch (refusal) {
    case tables::StepWalk::Refusal::no_key:
        return cipher == ciphers::CipherId::caesar
                   ? QStringLiteral("Шаг сдвига не прочитан: введите целое число в поле шага.")
                   : QStringLiteral("В кодовом слове нет ни одной буквы: шифру нечем шифровать.");
    case tables::StepWalk::Refusal::odd_count:
        return QStringLiteral("В сообщении нечётное число знаков сетки, а шифр Плейфера "
                              "расшифровывает только пары: это не его шифровка.");
    default:
        return QStringLiteral("Сообщение пусто: введите текст в поле сообщения окна шифра.");
    }
}

QRadioButton *make_choice(QWidget *parent, const QString &text) {
    auto *choice = new QRadioButton(text, parent);
    choice->setFont(verdana(12));
    return choice;
}

} // namespace

StepByStepTab::StepByStepTab(CipherFields &fields)
    : fields_(fields), encrypting_(make_choice(this, QStringLiteral("Шифрование"))),
      decrypting_(make_choice(this, QStringLiteral("Расшифрование"))),
      start_(make_button(this, "", QStringLiteral("В начало"), QStringLiteral("В начало"))),
      back_(make_button(this, "", QStringLiteral("◀ Назад"), QStringLiteral("Шаг назад"))),
      forward_(make_button(this, "", QStringLiteral("Вперёд ▶"), QStringLiteral("Шаг вперёд"))),
      counter_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      table_(new QTableWidget(this)),
      rule_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      coordinates_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      result_(new QTextEdit(this)), message_changed_(new QTimer(this)) {
    set_background(this, QColor(x11("cyan2")));
    encrypting_->setChecked(true);
    auto *direction = new QButtonGroup(this);
    direction->addButton(encrypting_);
    direction->addButton(decrypting_);
    set_up_cipher_table(table_);
    table_->setAccessibleName(QStringLiteral("Таблица шифра, шаг подсвечен"));
    for (QLabel *label : {counter_, rule_, coordinates_}) {
        label->setFont(verdana(12));
        label->setWordWrap(true);
        label->setMargin(button_padding);
    }
    coordinates_->setTextFormat(Qt::RichText);
    coordinates_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
    coordinates_->setAccessibleName(QStringLiteral("Ряд координат"));
    rule_->setAccessibleName(QStringLiteral("Правило шага"));
    rule_->setMinimumHeight(2 * rule_->fontMetrics().lineSpacing() + 2 * button_padding);
    result_->setReadOnly(true);
    result_->setFont(verdana(13));
    result_->setAccessibleName(QStringLiteral("Результат по шагам"));
    set_colours(result_, {QColor(x11("azure")), QColor(x11("black"))});
    result_->setFixedHeight(result_lines * result_->fontMetrics().lineSpacing() + 12);

    auto *controls = new QHBoxLayout;
    controls->addWidget(encrypting_);
    controls->addWidget(decrypting_);
    controls->addStretch(1);
    controls->addWidget(counter_);
    for (QPushButton *button : {start_, back_, forward_})
        controls->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(controls);
    layout->addWidget(table_, 1);
    layout->addWidget(rule_);
    layout->addWidget(coordinates_);
    layout->addWidget(result_);

    connect(start_, &QPushButton::clicked, this, &StepByStepTab::to_start);
    connect(back_, &QPushButton::clicked, this, &StepByStepTab::step_back);
    connect(forward_, &QPushButton::clicked, this, &StepByStepTab::step_forward);
    connect(encrypting_, &QRadioButton::toggled, this, [this] {
        taken_ = 0;
        read_fields();
    });
    message_changed_->setSingleShot(true);
    message_changed_->setInterval(pause_ms);
    connect(message_changed_, &QTimer::timeout, this, &StepByStepTab::read_fields);
    connect(&fields_, &CipherFields::message_changed, message_changed_,
            qOverload<>(&QTimer::start));
    connect(&fields_, &CipherFields::key_changed, this, &StepByStepTab::read_fields);
    read_fields();
}

void StepByStepTab::read_fields() {
    std::u32string message = fields_.message_text();
    cut_ = message.size() > longest_walk + 1;
    if (cut_) {
        message.resize(longest_walk);
        message.push_back(U'\n');
    }
    walk_ = tables::cipher_steps(fields_.cipher(),
                                 encrypting_->isChecked() ? Direction::encrypt : Direction::decrypt,
                                 message, fields_.key_text());
    taken_ = std::min(taken_, walk_.steps.size());
    show_step();
}

void StepByStepTab::step_forward() {
    if (taken_ < walk_.steps.size()) {
        ++taken_;
        show_step();
    }
}

void StepByStepTab::step_back() {
    if (taken_ > 0) {
        --taken_;
        show_step();
    }
}

void StepByStepTab::to_start() {
    taken_ = 0;
    show_step();
}

// A cell both read and written (a pair in one row, say) is drawn in a
// colour of its own.
void StepByStepTab::light(const std::vector<tables::Spot> &spots, QColor background) {
    for (const tables::Spot &spot : spots) {
        QTableWidgetItem *item = table_->item(static_cast<int>(spot.row),
                                              first_cell_column_ + static_cast<int>(spot.cell));
        if (!item)
            continue;
        const bool read_too = item->background().color() == read_colour();
        item->setBackground(read_too && background != read_colour() ? both_colour() : background);
        item->setForeground(QColor(x11("azure")));
        table_->scrollToItem(item); // a long table keeps the step in sight
    }
}

void StepByStepTab::show_step() {
    first_cell_column_ = show_cipher_table(table_, walk_.table);
    if (walk_.table.grid) {
        table_->setFont(verdana(grid_points));
        table_->horizontalHeader()->setMinimumSectionSize(least_grid_cell);
        table_->verticalHeader()->setMinimumSectionSize(least_grid_cell);
    }
    const std::size_t count = walk_.steps.size();
    back_->setEnabled(taken_ > 0);
    start_->setEnabled(taken_ > 0);
    forward_->setEnabled(taken_ < count);
    counter_->setText(QStringLiteral("Шаг %1 из %2").arg(taken_).arg(count));
    coordinates_->setVisible(!walk_.coordinates.empty());
    coordinates_->setText(coordinates_html());
    result_->setHtml(result_html());
    if (!walk_.done) {
        rule_->setText(refusal_text(walk_.refusal, fields_.cipher()));
        return;
    }
    if (taken_ == 0) {
        rule_->setText(
            QStringLiteral("Нажмите «Вперёд ▶»: каждый шаг подсветит в таблице, откуда берётся "
                           "знак (синим) и что получается (красным; фиолетовым — и то и другое), и "
                           "допишет результат.") +
            (cut_ ? QStringLiteral(" Сообщение длинное: разбираются его первые %1 знаков.")
                        .arg(longest_walk)
                  : QString()));
        return;
    }
    const CipherStep &step = walk_.steps[taken_ - 1];
    light(step.from, read_colour());
    light(step.to, written_colour());
    rule_->setText(rule_text(fields_.cipher(), walk_, step, encrypting_->isChecked()));
}

// The result so far, this step's piece on yellow.
QString StepByStepTab::result_html() const {
    const auto escaped = [](std::u32string_view text) {
        return QString::fromStdU32String(std::u32string(text))
            .toHtmlEscaped()
            .replace(u'\n', QStringLiteral("<br>"));
    };
    std::u32string before;
    for (std::size_t i = 0; i + 1 < taken_; ++i)
        before += walk_.steps[i].output;
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">") + escaped(before);
    if (taken_ > 0)
        html += QStringLiteral("<span style=\"background-color: #ffff00\">") +
                escaped(walk_.steps[taken_ - 1].output) + QStringLiteral("</span>");
    return html + QStringLiteral("</span>");
}

// Polybius's two lines of digits around the step, its own digits on yellow.
QString StepByStepTab::coordinates_html() const {
    const std::size_t n = walk_.coordinates.size() / 2;
    if (n == 0)
        return {};
    // The digits written so far; the rest wait as dots.
    std::vector<bool> written_yet(2 * n, false);
    for (std::size_t i = 0; i < taken_; ++i)
        for (std::size_t place : walk_.steps[i].digit_places)
            written_yet[place] = true;
    std::vector<std::size_t> lit;
    std::size_t centre = 0;
    if (taken_ > 0) {
        lit = walk_.steps[taken_ - 1].digit_places;
        centre = lit.front() % n;
    }
    const std::size_t from = centre > digits_around ? centre - digits_around : 0;
    const std::size_t to = std::min(n, from + 2 * digits_around + 1);
    QString html = QStringLiteral("Координаты:<br>");
    for (std::size_t line = 0; line < 2; ++line) {
        html += from > 0 ? QStringLiteral("… ") : QStringLiteral("&nbsp;&nbsp;");
        for (std::size_t k = from; k < to; ++k) {
            const std::size_t place = line * n + k;
            const int digit = walk_.coordinates[place];
            const QString shown = written_yet[place] ? QString::number(digit) : QStringLiteral("·");
            html +=
                std::find(lit.begin(), lit.end(), place) != lit.end()
                    ? QStringLiteral(
                          "<span style=\"background-color: #ffff00; color: #000000\">%1</span> ")
                          .arg(shown)
                    : shown + u' ';
        }
        html += to < n ? QStringLiteral("…<br>") : QStringLiteral("<br>");
    }
    return html;
}

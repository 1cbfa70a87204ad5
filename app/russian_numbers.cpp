// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "russian_numbers.h"

#include <QLocale>

#include <cmath>

namespace {

const char *form_for(std::size_t number, NounForms noun) {
    const std::size_t last_two = number % 100, last = number % 10;
    if (last_two >= 11 && last_two <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    if (last >= 2 && last <= 4)
        return noun.few;
    return noun.many;
}

} // namespace

QString number_text(std::size_t number) {
    // Russian groups thousands from five digits on: 1234, but 12 345.
    if (number < 10'000)
        return QString::number(number);
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions({});
    return russian.toString(static_cast<qulonglong>(number)).replace(QChar(0x202F), QChar(0xA0));
}

QString count_of(std::size_t number, NounForms noun) {
    return number_text(number) + u' ' + QString::fromUtf8(form_for(number, noun));
}

QString percent_text(double percent) {
    return QString::number(std::lround(percent)) + QStringLiteral(" %");
}

QString duration_text(double seconds) {
    const long whole = std::lround(seconds);
    if (whole >= 60 && whole % 60 == 0)
        return QString::number(whole / 60) + QStringLiteral(" мин");
    return QString::number(whole) + QStringLiteral(" с");
}

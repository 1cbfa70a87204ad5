// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which cipher made the message, and why: identify's most likely origins,
// a line each with its probability and the sign that spoke most for it (or,
// for the less likely, against it), and the verdict when the text is not
// encrypted or is none of the five ciphers' texts.
#pragma once

#include "analysis/identify.h"

#include <QLabel>

class IdentificationList : public QLabel {
    Q_OBJECT

  public:
    static constexpr std::size_t origins_listed = 3;

    explicit IdentificationList(QWidget *parent);

    void show_identification(const analysis::Identification &identification);
};

// A reason in the windows' Russian: «с ключом из 7 букв похоже на русский язык (99 %)».
QString reason_text(const analysis::Reason &reason);

// «шифр Плейфера», «не зашифрован», «ни один из пяти шифров».
QString origin_text(analysis::Origin origin);

// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the analysis window and its tabs see of a cipher window: which cipher
// it is, the texts of its message and key fields, its Decrypt with a key of
// their choosing, and a signal when either field changes. The cipher window
// gives it; the analysis window knows nothing else of it.
#pragma once

#include "ciphers/catalogue.h"

#include <QObject>
#include <QString>

#include <string>
#include <string_view>

class CipherFields : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual ciphers::CipherId cipher() const = 0;
    // Field text, as the engines take it. A cipher without a key reads an
    // empty key field.
    virtual std::u32string message_text() const = 0;
    virtual std::u32string key_text() const = 0;
    // Exactly what «Расшифровать» does after the key is typed in: `key` into
    // the key field, then Decrypt. Nothing for a cipher without a key.
    virtual void decrypt_with_key(const QString &key) = 0;
    // A decryption made elsewhere (in a textbook form) into the output field as
    // Decrypt puts its own, its key (when it has one) into the key field.
    virtual void put_decryption(std::u32string_view decryption, const QString &key) = 0;

  signals:
    void message_changed();
    void key_changed();
};

// The cipher window: one template for all five ciphers. It hands the text of its
// key and message fields to the cipher's engine and puts each result, newest
// first, at the top of its output field.
#pragma once

#include "ciphers/catalogue.h"

#include <QWidget>

class TextField;
struct CipherWindowTraits;

class CipherWindow : public QWidget {
    Q_OBJECT

  public:
    // A top-level window of its own, deleted when the user closes it.
    explicit CipherWindow(ciphers::CipherId cipher);

    const ciphers::Cipher &cipher() const { return cipher_; }
    TextField *key_field() const { return key_field_; } // nullptr for Atbash
    TextField *message_field() const { return message_field_; }
    TextField *output_field() const { return output_field_; }

  public slots:
    void Shifr();   // Encrypt button
    void DeShifr(); // Decrypt button
    void reference();

  private:
    void act(ciphers::Operation operation);

    const ciphers::Cipher &cipher_;
    const CipherWindowTraits &traits_;
    TextField *key_field_ = nullptr; // none in the Atbash window
    TextField *message_field_ = nullptr;
    TextField *output_field_ = nullptr;
};

// The cipher's caption as the windows show it.
QString caption_of(ciphers::CipherId cipher);

// Builds and shows a new cipher window.
CipherWindow *open_cipher_window(ciphers::CipherId cipher);

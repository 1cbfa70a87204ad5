// The cipher window: one template for all five ciphers. It hands the text of its
// key and message fields to the cipher's engine and puts each result, newest
// first, at the top of its output field.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;
struct CipherTraits;

enum class Cipher { Caesar, Atbash, Vigenere, Playfair, Polibiy };

// An engine operation: message field text and key field text in, a result text
// out, or nothing when the action fails.
using CipherEngine = std::optional<std::u32string> (*)(std::u32string_view message,
                                                       std::u32string_view key);

class CipherWindow : public QWidget {
    Q_OBJECT

  public:
    // A top-level window of its own, deleted when the user closes it.
    explicit CipherWindow(Cipher cipher);

  public slots:
    void Shifr();   // Encrypt button
    void DeShifr(); // Decrypt button
    void reference();

  private:
    void act(CipherEngine engine);

    const CipherTraits &traits_;
    QPlainTextEdit *key_field_ = nullptr; // none in the Atbash window
    QPlainTextEdit *message_field_ = nullptr;
    QPlainTextEdit *output_field_ = nullptr;
};

// Builds and shows a new cipher window.
CipherWindow *open_cipher_window(Cipher cipher);

// A field's whole content exactly as typed, no-break spaces included, followed
// by the field's own final line break.
std::u32string field_text(const QPlainTextEdit &field);

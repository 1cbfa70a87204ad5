// The fixed texts of the Info window and of the five reference windows:
// lines joined by line breaks, no line break after the last line.
#pragma once

#include <QString>

namespace reference_texts {

QString info(); // Info window text
QString caesar();
QString atbash();
QString vigenere();
QString playfair();
QString polybius();

} // namespace reference_texts

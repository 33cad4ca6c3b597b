#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text that keeps the bytes it was made from, for 8-bit text that need not be UTF-8 (a keyword
// given on the command line): the bytes read as UTF-8, and each byte that is no part of a valid
// UTF-8 sequence kept as the code unit U+DC80 + (byte - 0x80), a lone low surrogate, which no
// typed or decoded text holds. Shown, such a unit is a replacement character.
QString TextKeepingBytes(QByteArrayView Bytes);

// The bytes of Text: the bytes that TextKeepingBytes kept given back as they were, the rest as
// UTF-8 (for text without kept bytes, Text.toUtf8()).
QByteArray BytesOfText(const QString& Text);

// A document's text as the program's 8-bit text: up to its first NUL character, if it holds one.
QByteArray EightBitText(const QString& Text);

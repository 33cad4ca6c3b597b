#include "search/ByteText.h"

namespace {
constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

// The length of the valid UTF-8 sequence that begins at Bytes[At], or 0 when none does. The second
// byte's range rules out overlong forms, surrogates and code points beyond U+10FFFF.
qsizetype SequenceLength(QByteArrayView Bytes, qsizetype At) {
  const auto ByteAt = [Bytes](qsizetype Index) { return static_cast<unsigned char>(Bytes[Index]); };
  const unsigned char Lead = ByteAt(At);
  if (Lead < 0x80) return 1;
  qsizetype Length = 0;
  unsigned char Low = 0x80;
  unsigned char High = 0xBF;
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    if (Lead == 0xE0) Low = 0xA0;
    if (Lead == 0xED) High = 0x9F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    if (Lead == 0xF0) Low = 0x90;
    if (Lead == 0xF4) High = 0x8F;
  } else {
    return 0;
  }
  if (At + Length > Bytes.size() || ByteAt(At + 1) < Low || ByteAt(At + 1) > High) return 0;
  for (qsizetype Index = At + 2; Index < At + Length; ++Index) {
    if ((ByteAt(Index) & 0xC0) != 0x80) return 0;
  }
  return Length;
}
}  // namespace

QString TextKeepingBytes(QByteArrayView Bytes) {
  QString Text;
  qsizetype Valid = 0;  // the start of the valid bytes not yet decoded
  qsizetype At = 0;
  while (At < Bytes.size()) {
    if (const qsizetype Length = SequenceLength(Bytes, At)) {
      At += Length;
      continue;
    }
    Text += QString::fromUtf8(Bytes.sliced(Valid, At - Valid));
    Text +=
        QChar(static_cast<char16_t>(FirstKeptByte + static_cast<unsigned char>(Bytes[At]) - 0x80));
    Valid = ++At;
  }
  return Text + QString::fromUtf8(Bytes.sliced(Valid));
}

QByteArray BytesOfText(const QString& Text) {
  QByteArray Bytes;
  qsizetype Plain = 0;  // the start of the text not yet encoded
  for (qsizetype At = 0; At < Text.size(); ++At) {
    const char16_t Unit = Text[At].unicode();
    const bool Paired = At > 0 && Text[At - 1].isHighSurrogate();
    if (Unit < FirstKeptByte || Unit > LastKeptByte || Paired) continue;
    Bytes += QStringView(Text).sliced(Plain, At - Plain).toUtf8();
    Bytes += static_cast<char>(Unit - FirstKeptByte + 0x80);
    Plain = At + 1;
  }
  return Bytes + QStringView(Text).sliced(Plain).toUtf8();
}

QByteArray EightBitText(const QString& Text) {
  return Text.left(Text.indexOf(QChar(u'\0'))).toLocal8Bit();
}

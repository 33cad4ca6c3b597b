#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

// A white picture of Size, as JPEG: the picture a test's browser draws.
inline QByteArray WhitePicture(QSize Size) {
  QImage Picture(Size, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Picture.save(&Buffer, "JPEG");
  return Bytes;
}

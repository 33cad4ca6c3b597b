#include "platform/ScreencastFrame.h"

#include <QByteArray>

TPageFrame ScreencastFrame(const QJsonObject& Params, std::function<void()> Acknowledge) {
  TPageFrame Frame;
  Frame.Receipt = std::make_shared<const TFrameReceipt>(std::move(Acknowledge));
  const QJsonObject Metadata = Params.value(QStringLiteral("metadata")).toObject();
  Frame.Picture = QImage::fromData(
      QByteArray::fromBase64(Params.value(QStringLiteral("data")).toString().toLatin1()));
  const double Scale = Metadata.value(QStringLiteral("pageScaleFactor")).toDouble(1.0);
  Frame.Viewport = QSizeF(Metadata.value(QStringLiteral("deviceWidth")).toDouble(),
                          Metadata.value(QStringLiteral("deviceHeight")).toDouble()) /
                   (Scale > 0 ? Scale : 1.0);
  return Frame;
}

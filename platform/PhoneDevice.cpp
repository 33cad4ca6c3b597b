#include "platform/PhoneDevice.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace phonedevice {

QJsonObject DeviceMetrics() {
  return {{QStringLiteral("width"), ScreenWidth},
          {QStringLiteral("height"), ScreenHeight},
          {QStringLiteral("deviceScaleFactor"), PixelRatio},
          {QStringLiteral("mobile"), true},
          {QStringLiteral("screenWidth"), ScreenWidth},
          {QStringLiteral("screenHeight"), ScreenHeight},
          {QStringLiteral("screenOrientation"),
           QJsonObject{{QStringLiteral("type"), QStringLiteral("portraitPrimary")},
                       {QStringLiteral("angle"), 0}}}};
}

QJsonObject Touch() {
  return {{QStringLiteral("enabled"), true}, {QStringLiteral("maxTouchPoints"), TouchPoints}};
}

QString UserAgent(const QString& DesktopAgent) {
  static const QRegularExpression Version(QStringLiteral(R"(Chrome/(\d+)\.)"));
  const QString Major = Version.match(DesktopAgent).captured(1);
  if (Major.isEmpty()) return {};
  return QStringLiteral(
             "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) "
             "Chrome/%1.0.0.0 Mobile Safari/537.36")
      .arg(Major);
}

QJsonObject ClientHints(const QJsonObject& Own) {
  return {{QStringLiteral("brands"), Own.value(QStringLiteral("brands"))},
          {QStringLiteral("fullVersionList"), Own.value(QStringLiteral("fullVersionList"))},
          {QStringLiteral("platform"), QStringLiteral("Android")},
          {QStringLiteral("platformVersion"), QStringLiteral("14.0.0")},
          {QStringLiteral("architecture"), QString()},
          {QStringLiteral("model"), QStringLiteral("Pixel 8")},
          {QStringLiteral("mobile"), true},
          {QStringLiteral("bitness"), QString()},
          {QStringLiteral("wow64"), false},
          {QStringLiteral("formFactors"), QJsonArray{QStringLiteral("Mobile")}}};
}

}  // namespace phonedevice

#pragma once

#include <QJsonObject>
#include <QString>

// The phone a browser presents itself as when it searches as a phone: a current Android phone
// (Pixel 8, Android 14) held upright, with its screen, pixel ratio and touch points, at the
// browser's own version. The figures are the DevTools parameters of the browser's own device
// emulation.
namespace phonedevice {

// The screen in CSS pixels, upright, and the device pixels to a CSS pixel.
constexpr int ScreenWidth = 412;
constexpr int ScreenHeight = 915;
constexpr double PixelRatio = 2.625;
constexpr int TouchPoints = 5;
// What navigator.platform says on the phone: Chrome's 64-bit build on an ARM phone.
inline constexpr char Platform[] = "Linux aarch64";

// The parameters of Emulation.setDeviceMetricsOverride: the phone's screen, its ratio, upright.
QJsonObject DeviceMetrics();
// The parameters of Emulation.setTouchEmulationEnabled: a touch screen.
QJsonObject Touch();
// The user agent Chrome on Android sends, reduced as it sends it, at the major version of
// DesktopAgent (a Chrome user agent); empty when DesktopAgent names no Chrome version.
QString UserAgent(const QString& DesktopAgent);
// The client hints of the phone, for Network.setUserAgentOverride's userAgentMetadata: the brands
// and full versions of Own (the browser's own hints), the rest the phone's.
QJsonObject ClientHints(const QJsonObject& Own);

}  // namespace phonedevice

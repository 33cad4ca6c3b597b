#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSizeF>
#include <functional>
#include <memory>

// Tells the browser that a frame of its screencast has been shown, when it goes: the browser
// sends a few frames ahead (Chromium 156 three), then waits for their receipts.
class TFrameReceipt {
 public:
  explicit TFrameReceipt(std::function<void()> Acknowledge) : Sent(std::move(Acknowledge)) {}
  ~TFrameReceipt() { Sent(); }
  TFrameReceipt(const TFrameReceipt&) = delete;
  TFrameReceipt& operator=(const TFrameReceipt&) = delete;

 private:
  std::function<void()> Sent;
};

// One picture of the page as the browser drew it, and the size in CSS pixels of the page's
// viewport that it shows. The frame is acknowledged to the browser when the last copy of its
// Receipt goes: a view keeps the receipt until it has painted the picture, so that the browser
// draws frames no faster than they are shown; one that is hidden, or that follows no browser,
// keeps none. A frame that nobody keeps is acknowledged as soon as its followers have had it,
// so that the screencast never waits for a view that does not paint.
struct TPageFrame {
  QImage Picture;
  QSizeF Viewport;
  std::shared_ptr<const TFrameReceipt> Receipt;
};

// The frame of Params (the parameters of Page.screencastFrame), whose receipt calls Acknowledge
// once it goes; the screen's size is in device-independent pixels, and a page laid out wider than
// a phone's screen is shown scaled down, its CSS pixels that much smaller. A frame whose picture
// cannot be read has a null Picture, and is acknowledged all the same.
TPageFrame ScreencastFrame(const QJsonObject& Params, std::function<void()> Acknowledge);

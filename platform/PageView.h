#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/WebBrowser.h"

// Shows the page of a browser control as the browser draws it, live, and gives the page the
// user's clicks, wheel and keys, so that the user can act on the page as in any browser. The
// browser's frames are acknowledged once the view has painted them (TPageFrame), so that they
// come no faster than the view shows them; while the view is hidden, it paints nothing and
// acknowledges each frame as it comes.
class TPageView : public QWidget {
  Q_OBJECT

 public:
  explicit TPageView(QWidget* Parent = nullptr);

  // Shows Browser's page from now on, until Leave().
  void Follow(TWebBrowser& Browser);
  void Leave();
  // The page's picture as last drawn; null before the first.
  const QImage& Picture() const;

 signals:
  // The page's picture came in another size than the one before (the first one included): the
  // view shows it whole, as large as it fits, its proportions kept.
  void PictureResized(QSize Size);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

 private:
  void ShowFrame(const TPageFrame& Frame);
  // Where the picture is drawn in the view: as large as fits, its proportions kept.
  QRectF PictureArea() const;
  void SendMouse(const QString& Type, QMouseEvent* Event, int ClickCount);
  void SendKey(QKeyEvent* Event, bool Down);
  // The point of the page under the view's point Position, in CSS pixels.
  QPointF PagePoint(QPointF Position) const;

  QPointer<TWebBrowser> Browser;
  TPageFrame Frame;  // the frame shown, without its receipt
  // The receipts of the frames that came since the view was last painted.
  std::vector<std::shared_ptr<const TFrameReceipt>> Unpainted;
  QMetaObject::Connection FrameConnection;
};

#include "platform/PageView.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

namespace {
// The DevTools protocol's modifier bits: Alt 1, Ctrl 2, Meta 4, Shift 8.
int ModifierBits(Qt::KeyboardModifiers Modifiers) {
  return (Modifiers.testFlag(Qt::AltModifier) ? 1 : 0) |
         (Modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (Modifiers.testFlag(Qt::MetaModifier) ? 4 : 0) |
         (Modifiers.testFlag(Qt::ShiftModifier) ? 8 : 0);
}

QString ButtonName(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::LeftButton:
      return QStringLiteral("left");
    case Qt::RightButton:
      return QStringLiteral("right");
    case Qt::MiddleButton:
      return QStringLiteral("middle");
    default:
      return QStringLiteral("none");
  }
}

// A key that types no text: its name in the DOM and its Windows virtual-key code.
struct TNamedKey {
  Qt::Key Key;
  const char* Name;
  int Code;
};

constexpr TNamedKey NamedKeys[] = {
    {Qt::Key_Backspace, "Backspace", 8},
    {Qt::Key_Tab, "Tab", 9},
    {Qt::Key_Return, "Enter", 13},
    {Qt::Key_Enter, "Enter", 13},
    {Qt::Key_Shift, "Shift", 16},
    {Qt::Key_Control, "Control", 17},
    {Qt::Key_Alt, "Alt", 18},
    {Qt::Key_Escape, "Escape", 27},
    {Qt::Key_PageUp, "PageUp", 33},
    {Qt::Key_PageDown, "PageDown", 34},
    {Qt::Key_End, "End", 35},
    {Qt::Key_Home, "Home", 36},
    {Qt::Key_Left, "ArrowLeft", 37},
    {Qt::Key_Up, "ArrowUp", 38},
    {Qt::Key_Right, "ArrowRight", 39},
    {Qt::Key_Down, "ArrowDown", 40},
    {Qt::Key_Delete, "Delete", 46},
};

// The Windows virtual-key code of a key that types text: Qt's code where the two agree (digits
// and letters).
int TextKeyCode(int Key) {
  const bool Agrees =
      (Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z);
  return Agrees ? Key : 0;
}
}  // namespace

TPageView::TPageView(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageView::Follow(TWebBrowser& Followed) {
  Leave();
  Browser = &Followed;
  FrameConnection = connect(&Followed, &TWebBrowser::FrameDrawn, this, &TPageView::ShowFrame);
  Followed.StartScreencast();
}

void TPageView::Leave() {
  disconnect(FrameConnection);
  if (Browser) Browser->StopScreencast();
  Browser = nullptr;
  // The next page shown starts from its own first picture.
  Frame = {};
  Unpainted.clear();
  update();
}

const QImage& TPageView::Picture() const { return Frame.Picture; }

void TPageView::ShowFrame(const TPageFrame& Drawn) {
  const bool Resized = Drawn.Picture.size() != Frame.Picture.size();
  Frame = Drawn;
  // A hidden view paints nothing: its frame is acknowledged at once.
  if (isVisible()) Unpainted.push_back(std::move(Frame.Receipt));
  Frame.Receipt.reset();
  update();
  if (Resized) emit PictureResized(Frame.Picture.size());
}

QRectF TPageView::PictureArea() const {
  if (Frame.Picture.isNull()) return {};
  const QSizeF Size = QSizeF(Frame.Picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return {QPointF((width() - Size.width()) / 2, 0), Size};
}

QPointF TPageView::PagePoint(QPointF Position) const {
  const QRectF Area = PictureArea();
  if (Area.isEmpty()) return {};
  return {(Position.x() - Area.left()) * Frame.Viewport.width() / Area.width(),
          (Position.y() - Area.top()) * Frame.Viewport.height() / Area.height()};
}

void TPageView::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), palette().window());
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!Frame.Picture.isNull()) Painter.drawImage(PictureArea(), Frame.Picture);
  // The frames that came are shown: the browser may draw the next.
  Unpainted.clear();
}

void TPageView::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  Unpainted.clear();
}

void TPageView::SendMouse(const QString& Type, QMouseEvent* Event, int ClickCount) {
  if (!Browser) return;
  const QPointF Point = PagePoint(Event->position());
  Browser->SendInput(QStringLiteral("Input.dispatchMouseEvent"),
                     {{QStringLiteral("type"), Type},
                      {QStringLiteral("x"), Point.x()},
                      {QStringLiteral("y"), Point.y()},
                      {QStringLiteral("button"), ButtonName(Event->button())},
                      {QStringLiteral("clickCount"), ClickCount},
                      {QStringLiteral("modifiers"), ModifierBits(Event->modifiers())}});
}

void TPageView::mousePressEvent(QMouseEvent* Event) {
  setFocus(Qt::MouseFocusReason);
  SendMouse(QStringLiteral("mousePressed"), Event, 1);
}

void TPageView::mouseReleaseEvent(QMouseEvent* Event) {
  SendMouse(QStringLiteral("mouseReleased"), Event, 1);
}

void TPageView::mouseDoubleClickEvent(QMouseEvent* Event) {
  SendMouse(QStringLiteral("mousePressed"), Event, 2);
}

void TPageView::mouseMoveEvent(QMouseEvent* Event) {
  SendMouse(QStringLiteral("mouseMoved"), Event, 0);
}

void TPageView::wheelEvent(QWheelEvent* Event) {
  if (!Browser) return;
  const QPointF Point = PagePoint(Event->position());
  // A notch of the wheel (120) scrolls 100 CSS pixels, as the browser does by itself; the wheel
  // turned away from the user scrolls up.
  Browser->SendInput(QStringLiteral("Input.dispatchMouseEvent"),
                     {{QStringLiteral("type"), QStringLiteral("mouseWheel")},
                      {QStringLiteral("x"), Point.x()},
                      {QStringLiteral("y"), Point.y()},
                      {QStringLiteral("deltaX"), -Event->angleDelta().x() * 100.0 / 120},
                      {QStringLiteral("deltaY"), -Event->angleDelta().y() * 100.0 / 120},
                      {QStringLiteral("modifiers"), ModifierBits(Event->modifiers())}});
}

void TPageView::SendKey(QKeyEvent* Event, bool Down) {
  if (!Browser) return;
  QJsonObject Params{{QStringLiteral("modifiers"), ModifierBits(Event->modifiers())}};
  const auto Named =
      std::find_if(std::begin(NamedKeys), std::end(NamedKeys),
                   [Event](const TNamedKey& Key) { return Key.Key == Event->key(); });
  const bool TypesText = Named == std::end(NamedKeys) && !Event->text().isEmpty() &&
                         !Event->modifiers().testFlag(Qt::ControlModifier);
  if (Named != std::end(NamedKeys)) {
    Params.insert(QStringLiteral("key"), QLatin1String(Named->Name));
    Params.insert(QStringLiteral("windowsVirtualKeyCode"), Named->Code);
    // Enter types a carriage return, which sends a form.
    if (Named->Code == 13 && Down) Params.insert(QStringLiteral("text"), QStringLiteral("\r"));
  } else {
    Params.insert(QStringLiteral("key"), Event->text());
    Params.insert(QStringLiteral("windowsVirtualKeyCode"), TextKeyCode(Event->key()));
    if (TypesText && Down) Params.insert(QStringLiteral("text"), Event->text());
  }
  const bool WithText = Params.contains(QStringLiteral("text"));
  Params.insert(QStringLiteral("type"), !Down      ? QStringLiteral("keyUp")
                                        : WithText ? QStringLiteral("keyDown")
                                                   : QStringLiteral("rawKeyDown"));
  Browser->SendInput(QStringLiteral("Input.dispatchKeyEvent"), Params);
}

void TPageView::keyPressEvent(QKeyEvent* Event) { SendKey(Event, true); }

void TPageView::keyReleaseEvent(QKeyEvent* Event) { SendKey(Event, false); }

// Tab moves within the page, not to the window's next control.
bool TPageView::focusNextPrevChild(bool) { return false; }

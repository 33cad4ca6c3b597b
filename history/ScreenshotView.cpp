#include "history/ScreenshotView.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
// The boxes' frame, in the view's pixels; the box within it is tinted with a fifth of its colour.
constexpr int MarkFrame = 3;
constexpr int MarkTint = 50;
// How much of the page above the highest box shows, in the view's pixels.
constexpr int AboveFirstMark = 40;
}  // namespace

// Draws the picture at the view's scale and the boxes over it.
class TScreenshotView::TCanvas : public QWidget {
 public:
  explicit TCanvas(const TScreenshotView& ForView) : View(ForView) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    const double Scale = View.Scale();
    Painter.drawPixmap(0, 0, View.Scaled);
    QColor Tint = MarkColour();
    Tint.setAlpha(MarkTint);
    Painter.setPen(QPen(MarkColour(), MarkFrame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    Painter.setBrush(Tint);
    for (const QRect& Mark : View.Boxes) {
      const QRectF Box(Mark.x() * Scale, Mark.y() * Scale, Mark.width() * Scale,
                       Mark.height() * Scale);
      Painter.drawRect(Box);
    }
  }

 private:
  const TScreenshotView& View;
};

TScreenshotView::TScreenshotView(QWidget* Parent)
    : QScrollArea(Parent), Canvas(new TCanvas(*this)) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // so that the width does not change
  setWidget(Canvas);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
    if (Fitting) return;
    Anchor = Value / Scale();
    AnchorAt = 0;
  });
  FitCanvas();
}

QColor TScreenshotView::MarkColour() { return {230, 0, 120}; }

void TScreenshotView::Show(QImage Picture, QList<QRect> Marks) {
  Shown = std::move(Picture);
  Boxes = std::move(Marks);
  Scaled = QPixmap();
  // The highest box shows, with a little of the page above it.
  int Top = 0;
  if (!Boxes.empty()) {
    Top = std::min_element(Boxes.begin(), Boxes.end(), [](const QRect& Left, const QRect& Right) {
            return Left.top() < Right.top();
          })->top();
  }
  Anchor = Top;
  AnchorAt = Boxes.empty() ? 0 : AboveFirstMark;
  FitCanvas();
  Canvas->update();
}

QPoint TScreenshotView::InView(const QPoint& Point) const {
  return Canvas->mapTo(viewport(), QPoint(static_cast<int>(std::lround(Point.x() * Scale())),
                                          static_cast<int>(std::lround(Point.y() * Scale()))));
}

void TScreenshotView::resizeEvent(QResizeEvent* Event) {
  QScrollArea::resizeEvent(Event);
  FitCanvas();
}

void TScreenshotView::FitCanvas() {
  const int Width = viewport()->width();
  if (Shown.isNull())
    Scaled = QPixmap();
  else if (Scaled.width() != Width)
    Scaled = QPixmap::fromImage(Shown.scaledToWidth(Width, Qt::SmoothTransformation));
  const QScopedValueRollback Keeping(Fitting, true);
  Canvas->resize(Width, Scaled.height());
  verticalScrollBar()->setValue(static_cast<int>(std::lround(Anchor * Scale())) - AnchorAt);
}

double TScreenshotView::Scale() const {
  return Shown.isNull() ? 1.0 : viewport()->width() / static_cast<double>(Shown.width());
}

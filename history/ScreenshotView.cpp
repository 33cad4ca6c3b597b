#include "history/ScreenshotView.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {
// The boxes' frame, in the view's pixels; the box within it is tinted with a fifth of its colour.
constexpr int MarkFrame = 3;
constexpr int MarkTint = 50;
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
  FitCanvas();
}

QColor TScreenshotView::MarkColour() { return {230, 0, 120}; }

void TScreenshotView::Show(QImage Picture, QList<QRect> Marks) {
  Shown = std::move(Picture);
  Boxes = std::move(Marks);
  Scaled = QPixmap();
  FitCanvas();
  verticalScrollBar()->setValue(0);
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
  Canvas->resize(Width, Scaled.height());
}

double TScreenshotView::Scale() const {
  return Shown.isNull() ? 1.0 : viewport()->width() / static_cast<double>(Shown.width());
}

#include "history/ScreenshotView.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintEvent>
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
// The rows of the picture as read that a tile holds.
constexpr int TileRows = 512;

// The size a picture of Size is read at: whole, or the first of a half, a quarter and an eighth
// of it that holds at most MostPixels. A JPEG decoder gives these sizes directly, without ever
// holding the picture whole.
QSize ReadSize(const QSize& Size) {
  int Part = 1;
  while (Part < 8 &&
         qint64{Size.width() / Part} * (Size.height() / Part) > TScreenshotView::MostPixels)
    Part *= 2;
  return {Size.width() / Part, Size.height() / Part};
}
}  // namespace

// Draws the picture at the view's scale and the boxes over it.
class TScreenshotView::TCanvas : public QWidget {
 public:
  explicit TCanvas(TScreenshotView& ForView) : View(ForView) {}

 protected:
  void paintEvent(QPaintEvent* Event) override {
    QPainter Painter(this);
    View.DrawTiles(Painter, Event->rect());
    View.DrawMarks(Painter, Event->rect());
  }

 private:
  TScreenshotView& View;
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
  const QSize Size = Picture.size();
  ShowRead(std::move(Picture), Size, std::move(Marks));
}

void TScreenshotView::Show(const QByteArray& Picture, QList<QRect> Marks) {
  QBuffer Bytes;
  Bytes.setData(Picture);
  Bytes.open(QIODevice::ReadOnly);
  QImageReader Reader(&Bytes);
  const QSize Size = Reader.size();
  Reader.setScaledSize(ReadSize(Size));
  ShowRead(Reader.read(), Size, std::move(Marks));
}

void TScreenshotView::ShowRead(QImage Read, QSize Size, QList<QRect> Marks) {
  Shown = std::move(Read);
  PictureSize = Shown.isNull() ? QSize() : Size;
  Boxes = std::move(Marks);
  Tiles.clear();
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

bool TScreenshotView::HasPicture() const { return !Shown.isNull(); }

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
  if (Width != Canvas->width()) Tiles.clear();
  const QScopedValueRollback Keeping(Fitting, true);
  Canvas->resize(Width, static_cast<int>(std::lround(PictureSize.height() * Scale())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(Anchor * Scale())) - AnchorAt);
}

double TScreenshotView::Scale() const {
  return PictureSize.isEmpty() ? 1.0
                               : viewport()->width() / static_cast<double>(PictureSize.width());
}

void TScreenshotView::DrawTiles(QPainter& Painter, const QRect& Area) {
  const int Count = (Shown.height() + TileRows - 1) / TileRows;
  for (int Index = 0; Index < Count; ++Index) {
    const QRect Place = TileArea(Index);
    if (Place.intersects(Area)) Painter.drawPixmap(Place.topLeft(), Tile(Index));
  }
}

void TScreenshotView::DrawMarks(QPainter& Painter, const QRect& Area) const {
  const double At = Scale();
  QColor Tint = MarkColour();
  Tint.setAlpha(MarkTint);
  Painter.setPen(QPen(MarkColour(), MarkFrame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  Painter.setBrush(Tint);
  for (const QRect& Mark : Boxes) {
    const QRectF Drawn(Mark.x() * At, Mark.y() * At, Mark.width() * At, Mark.height() * At);
    if (Drawn.adjusted(-MarkFrame, -MarkFrame, MarkFrame, MarkFrame).intersects(Area))
      Painter.drawRect(Drawn);
  }
}

// The tiles meet on whole pixels of the canvas, which they fill from its top to its bottom.
QRect TScreenshotView::TileArea(int Index) const {
  const double Rows = Shown.height();
  const auto Edge = [&](int Row) {
    return static_cast<int>(std::lround(std::min(Row, Shown.height()) * Canvas->height() / Rows));
  };
  const int Top = Edge(Index * TileRows);
  return {0, Top, Canvas->width(), Edge((Index + 1) * TileRows) - Top};
}

const QPixmap& TScreenshotView::Tile(int Index) {
  const auto Place = static_cast<size_t>(Index);
  if (Tiles.size() <= Place) Tiles.resize(Place + 1);
  if (Tiles[Place].isNull()) {
    const int First = Index * TileRows;
    const QImage Rows =
        Shown.copy(0, First, Shown.width(), std::min(TileRows, Shown.height() - First));
    Tiles[Place] = QPixmap::fromImage(
        Rows.scaled(TileArea(Index).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return Tiles[Place];
}

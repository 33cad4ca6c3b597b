#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <vector>

class QPainter;

// A page's screenshot, scaled to the view's width and scrolled up and down, with boxes drawn over
// it where the site's results stand. A picture of any height is shown: one too large to be read
// whole (a phone's page that an older Quillon kept in its device pixels, 1082 by 52,500) is read
// at a half, a quarter or an eighth of its size, and the picture is drawn in tiles, each scaled
// once it first comes into sight, so that a picture opens at once whatever its height and the
// painter only ever draws the part in sight.
class TScreenshotView : public QScrollArea {
  Q_OBJECT

 public:
  explicit TScreenshotView(QWidget* Parent = nullptr);

  // The colour of the boxes.
  static QColor MarkColour();

  // Shows Picture with Marks (in its pixels) boxed, scrolled to the highest box; a null picture
  // shows nothing.
  void Show(QImage Picture, QList<QRect> Marks);
  // The same for a picture kept as its file's bytes (a JPEG, or any format Qt reads), read within
  // MostPixels; bytes that hold no picture show nothing.
  void Show(const QByteArray& Picture, QList<QRect> Marks);
  // Whether a picture is shown.
  bool HasPicture() const;
  // Where Point of the picture is drawn, in the viewport.
  QPoint InView(const QPoint& Point) const;

  // The most pixels of a picture read whole: 24 million, 96 MB as Qt holds a picture, below the
  // 128 MB that Qt's image reader allocates at most.
  static constexpr qint64 MostPixels = 24 << 20;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  class TCanvas;

  // Shows Read, the picture read at its full size or smaller, with Marks in the pixels of the
  // picture at its full size Size.
  void ShowRead(QImage Read, QSize Size, QList<QRect> Marks);
  // Sizes the canvas to the viewport's width and the picture's height at that scale.
  void FitCanvas();
  double Scale() const;
  // Draws the tiles and the boxes that lie in Area of the canvas.
  void DrawTiles(QPainter& Painter, const QRect& Area);
  void DrawMarks(QPainter& Painter, const QRect& Area) const;
  // Where tile Index is drawn on the canvas: its rows of the picture read, at the canvas's scale.
  QRect TileArea(int Index) const;
  const QPixmap& Tile(int Index);

  TCanvas* Canvas;
  QImage Shown;       // the picture as read: whole, or smaller when it is too large
  QSize PictureSize;  // the picture's own size, which the boxes are in
  // The tiles of Shown at the canvas's width, made as they first come into sight.
  std::vector<QPixmap> Tiles;
  QList<QRect> Boxes;
  // What stays in sight through changes of the view's width: the picture's row Anchor, AnchorAt
  // pixels below the view's top.
  double Anchor = 0;
  int AnchorAt = 0;
  bool Fitting = false;  // while the canvas is sized, its scrolling is not the user's
};

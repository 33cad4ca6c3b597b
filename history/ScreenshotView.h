#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScrollArea>

// A page's screenshot, scaled to the view's width and scrolled up and down, with boxes drawn over
// it where the site's results stand.
class TScreenshotView : public QScrollArea {
  Q_OBJECT

 public:
  explicit TScreenshotView(QWidget* Parent = nullptr);

  // The colour of the boxes.
  static QColor MarkColour();

  // Shows Picture with Marks (in its pixels) boxed, scrolled to the highest box; a null picture
  // shows nothing.
  void Show(QImage Picture, QList<QRect> Marks);
  // Where Point of the picture is drawn, in the viewport.
  QPoint InView(const QPoint& Point) const;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  class TCanvas;

  // Sizes the canvas to the viewport's width and the picture's height at that scale.
  void FitCanvas();
  double Scale() const;

  TCanvas* Canvas;
  QImage Shown;
  QPixmap Scaled;  // Shown at the viewport's width, drawn as it is while the width stays
  QList<QRect> Boxes;
  // What stays in sight through changes of the view's width: the picture's row Anchor, AnchorAt
  // pixels below the view's top.
  double Anchor = 0;
  int AnchorAt = 0;
  bool Fitting = false;  // while the canvas is sized, its scrolling is not the user's
};

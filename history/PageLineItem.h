#pragma once

#include <QByteArray>
#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

#include "history/PageLines.h"

// Where the chart's values are drawn: Area is the plot area in the item's coordinates, and Values
// the values at its corners: Values.topLeft() is drawn at Area.topLeft() and Values.bottomRight()
// at Area.bottomRight() (so Values is upside down, of negative height, for an axis that grows
// upwards, and upright for a reversed one).
struct TPlotFrame {
  QRectF Area;
  QRectF Values;

  QPointF Map(const QPointF& Value) const;
};

// A page's line on the history chart, drawn whole by one graphics item: its segments are drawn
// one after the other with the pen, a gap between them, and a segment of a single run as a dot
// so that it shows. Qt Charts' line series cannot leave a gap, and a series per segment made a
// history of thousands of runs take minutes to draw and to close.
class TPageLineItem : public QGraphicsItem {
 public:
  TPageLineItem(TPageLine Line, const QColor& Colour, QGraphicsItem* Parent = nullptr);

  const QByteArray& Caption() const { return Shown.Caption; }
  // The points of the segments, as plotted: x a run's start in milliseconds since the epoch.
  const std::vector<QList<QPointF>>& Segments() const { return Shown.Segments; }
  const QColor& Colour() const { return PageColour; }
  const QPen& Pen() const { return LinePen; }
  void SetPen(const QPen& Pen);

  // Draws the line in Frame, clipped to its area.
  void Place(const TPlotFrame& Frame);
  // How far Point lies from the line as drawn, in the item's coordinates.
  double DistanceTo(const QPointF& Point) const;

  QRectF boundingRect() const override { return Area; }
  void paint(QPainter* Painter, const QStyleOptionGraphicsItem* Option, QWidget* Widget) override;

 private:
  TPageLine Shown;
  QColor PageColour;
  QPen LinePen;
  QRectF Area;
  std::vector<QPolygonF> Drawn;  // the segments in the item's coordinates, thinned
};

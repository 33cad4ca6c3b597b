#include "history/PageLineItem.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The radius of the dot that stands for a segment of one run.
constexpr double DotRadius = 2.5;

double DistanceToSegment(const QPointF& Point, const QPointF& From, const QPointF& To) {
  const QPointF Along = To - From;
  const double Length = QPointF::dotProduct(Along, Along);
  const double Share =
      Length > 0 ? std::clamp(QPointF::dotProduct(Point - From, Along) / Length, 0.0, 1.0) : 0.0;
  const QPointF Nearest = From + Share * Along;
  return std::hypot(Point.x() - Nearest.x(), Point.y() - Nearest.y());
}

}  // namespace

QPointF TPlotFrame::Map(const QPointF& Value) const {
  return {Area.left() + (Value.x() - Values.left()) / Values.width() * Area.width(),
          Area.top() + (Value.y() - Values.top()) / Values.height() * Area.height()};
}

TPageLineItem::TPageLineItem(TPageLine Line, const QColor& Colour, QGraphicsItem* Parent)
    : QGraphicsItem(Parent), Shown(std::move(Line)), PageColour(Colour), LinePen(Colour, 1) {
  setAcceptedMouseButtons(Qt::NoButton);
}

void TPageLineItem::SetPen(const QPen& Pen) {
  LinePen = Pen;
  update();
}

void TPageLineItem::Place(const TPlotFrame& Frame) {
  prepareGeometryChange();
  Area = Frame.Area;
  Drawn.clear();
  Drawn.reserve(Shown.Segments.size());
  for (const QList<QPointF>& Segment : Shown.Segments) {
    QPolygonF& Polygon = Drawn.emplace_back();
    Polygon.reserve(Segment.size());
    for (const QPointF& Value : Segment) Polygon << Frame.Map(Value);
  }
}

double TPageLineItem::DistanceTo(const QPointF& Point) const {
  double Nearest = INFINITY;
  for (const QPolygonF& Polygon : Drawn) {
    if (Polygon.size() == 1)
      Nearest = std::min(Nearest, DistanceToSegment(Point, Polygon[0], Polygon[0]));
    for (qsizetype Index = 1; Index < Polygon.size(); ++Index)
      Nearest = std::min(Nearest, DistanceToSegment(Point, Polygon[Index - 1], Polygon[Index]));
  }
  return Nearest;
}

void TPageLineItem::paint(QPainter* Painter, const QStyleOptionGraphicsItem*, QWidget*) {
  Painter->setClipRect(Area);
  Painter->setPen(LinePen);
  Painter->setBrush(LinePen.color());
  for (const QPolygonF& Polygon : Drawn) {
    if (Polygon.size() == 1)
      Painter->drawEllipse(Polygon[0], DotRadius, DotRadius);
    else
      Painter->drawPolyline(Polygon);
  }
}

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

// The points of a polyline that change its picture: of the points that fall in one pixel column
// only the first, the highest, the lowest and the last, in their order. A line of thousands of
// runs has many to a column; drawing all of them took most of the time of the first picture.
QPolygonF Thinned(const QPolygonF& Points) {
  QPolygonF Kept;
  qsizetype Start = 0;
  while (Start < Points.size()) {
    const double Column = std::floor(Points[Start].x());
    qsizetype End = Start + 1;
    qsizetype Highest = Start;
    qsizetype Lowest = Start;
    for (; End < Points.size() && std::floor(Points[End].x()) == Column; ++End) {
      if (Points[End].y() < Points[Highest].y()) Highest = End;
      if (Points[End].y() > Points[Lowest].y()) Lowest = End;
    }
    qsizetype Previous = -1;
    for (const qsizetype Index :
         {Start, std::min(Highest, Lowest), std::max(Highest, Lowest), End - 1}) {
      if (Index != Previous) Kept << Points[Index];
      Previous = Index;
    }
    Start = End;
  }
  return Kept;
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
  QPolygonF Polygon;
  for (const QList<QPointF>& Segment : Shown.Segments) {
    Polygon.clear();
    for (const QPointF& Value : Segment) Polygon << Frame.Map(Value);
    Drawn.push_back(Thinned(Polygon));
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

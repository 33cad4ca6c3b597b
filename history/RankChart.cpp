#include "history/RankChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QPixmap>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "history/PageLineItem.h"

namespace {

constexpr qint64 SecondMs = 1000;
constexpr qint64 MinuteMs = 60 * SecondMs;
constexpr qint64 HourMs = 60 * MinuteMs;
constexpr qint64 DayMs = 24 * HourMs;
constexpr int TimeTicks = 6;
// The lines are drawn above the chart's grid, as its series would be; the highlighted one above
// the others.
constexpr double LineZ = 4;
// How near a click must come to a line to choose it, in pixels.
constexpr double ClickReach = 5;

// The labels of a time axis whose ticks are Step milliseconds apart: the finest unit that still
// tells every tick from its neighbours, in the local time.
QString TimeFormat(qint64 Step) {
  if (Step < MinuteMs) return QStringLiteral("HH:mm:ss");
  if (Step < DayMs) return QStringLiteral("MM-dd HH:mm");
  if (Step < 31 * DayMs) return QStringLiteral("yyyy-MM-dd");
  return QStringLiteral("yyyy-MM");
}

}  // namespace

TRankChart::TRankChart(QWidget* Parent) : QChartView(Parent), TheChart(new QChart) {
  TheChart->legend()->hide();
  TimeAxis = new QDateTimeAxis;
  TimeAxis->setTickCount(TimeTicks);
  PlaceAxis = new QValueAxis;
  PlaceAxis->setReverse(true);  // the best place at the top
  PlaceAxis->setLabelFormat(QStringLiteral("%d"));
  PlaceAxis->setTickType(QValueAxis::TicksDynamic);
  PlaceAxis->setTickAnchor(0);
  TheChart->addAxis(TimeAxis, Qt::AlignBottom);
  TheChart->addAxis(PlaceAxis, Qt::AlignLeft);
  setChart(TheChart);
  setRenderHint(QPainter::Antialiasing);
  connect(TheChart, &QChart::plotAreaChanged, this, [this] { PlaceLines(); });
}

QColor TRankChart::LineColour(size_t Index) {
  constexpr double GoldenRatioPart = 0.618033988749895;
  return QColor::fromHsvF(
      static_cast<float>(std::fmod(0.05 + GoldenRatioPart * static_cast<double>(Index), 1.0)), 0.8f,
      0.8f);
}

QIcon TRankChart::Swatch(const QColor& Colour) {
  QPixmap Picture(12, 12);
  Picture.fill(Colour);
  return QIcon(Picture);
}

void TRankChart::Clear() {
  qDeleteAll(Lines);
  Lines.clear();
}

void TRankChart::Fit(const QDateTime& First, const QDateTime& Last, int HighestPlace,
                     const QString& PlaceTitle) {
  // The runs fill the axis but for a fortieth of their span at each end, so that lines keep
  // their length whether the runs are seconds or years apart; a single run stands in an hour.
  const qint64 Span = First.msecsTo(Last);
  const qint64 Margin = Span > 0 ? std::max<qint64>(Span / 40, SecondMs) : HourMs;
  TimeAxis->setFormat(TimeFormat((Span + 2 * Margin) / (TimeTicks - 1)));
  TimeAxis->setRange(First.addMSecs(-Margin).toLocalTime(), Last.addMSecs(Margin).toLocalTime());

  const int Top = std::max(10, (HighestPlace + 9) / 10 * 10);
  PlaceAxis->setTickInterval(Top <= 10 ? 1 : Top <= 30 ? 5 : 10);
  PlaceAxis->setRange(1, Top);
  PlaceAxis->setTitleText(PlaceTitle);
  PlaceLines();
}

TPageLineItem* TRankChart::AddLine(TPageLine Line, const QColor& Colour, double Width) {
  const QByteArray Caption = Line.Caption;
  auto* Item = new TPageLineItem(std::move(Line), Colour, TheChart);
  Item->SetPen(QPen(Colour, Width));
  Item->setZValue(LineZ);
  delete Lines.value(Caption);
  Lines.insert(Caption, Item);
  Item->Place(Frame());
  return Item;
}

const TPageLineItem* TRankChart::Line(const QByteArray& Caption) const {
  return Lines.value(Caption);
}

// Lines cross: the nearest within reach.
const TPageLineItem* TRankChart::LineNear(const QPoint& Point) const {
  const QPointF ChartPoint = TheChart->mapFromScene(mapToScene(Point));
  const TPageLineItem* Nearest = nullptr;
  double Distance = ClickReach;
  for (const TPageLineItem* Item : std::as_const(Lines)) {
    if (const double Away = Item->DistanceTo(ChartPoint); Away <= Distance) {
      Nearest = Item;
      Distance = Away;
    }
  }
  return Nearest;
}

void TRankChart::Highlight(const QByteArray& Caption) {
  for (auto Item = Lines.cbegin(); Item != Lines.cend(); ++Item) {
    const bool Standing = Item.key() == Caption;
    QColor Colour = (*Item)->Colour();
    if (!Caption.isEmpty() && !Standing) Colour.setAlpha(70);
    // Wider antialiased lines cost the drawing ten times as much; only the highlighted one has it.
    (*Item)->SetPen(QPen(Colour, Standing ? 3 : 1));
    (*Item)->setZValue(Standing ? LineZ + 1 : LineZ);
  }
}

TPlotFrame TRankChart::Frame() const {
  // The place axis is reversed: its least value at the top.
  return {
      TheChart->plotArea(),
      QRectF(QPointF(static_cast<double>(TimeAxis->min().toMSecsSinceEpoch()), PlaceAxis->min()),
             QPointF(static_cast<double>(TimeAxis->max().toMSecsSinceEpoch()), PlaceAxis->max()))};
}

void TRankChart::PlaceLines() {
  const TPlotFrame Drawn = Frame();
  for (TPageLineItem* Item : std::as_const(Lines)) Item->Place(Drawn);
}

int HighestPlace(const std::vector<TPageLine>& Lines) {
  double Value = 1;
  for (const TPageLine& Line : Lines) {
    for (const QList<QPointF>& Segment : Line.Segments) {
      for (const QPointF& Point : Segment) Value = std::max(Value, Point.y());
    }
  }
  return static_cast<int>(Value);
}

#pragma once

#include <QByteArray>
#include <QChartView>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <vector>

#include "history/PageLines.h"

class QChart;
class QDateTimeAxis;
class QValueAxis;
class TPageLineItem;
struct TPlotFrame;

// A chart of places over time, as the History window draws its lines: time along the bottom,
// the place up the side with the best place (1) at the top, and a line per page or address,
// each drawn whole by a TPageLineItem.
class TRankChart : public QChartView {
  Q_OBJECT

 public:
  explicit TRankChart(QWidget* Parent = nullptr);

  QChart* Chart() const { return TheChart; }

  // Well-spread hues, for the lines in their order.
  static QColor LineColour(size_t Index);
  // A small square of a line's colour, for the line's entry in a list.
  static QIcon Swatch(const QColor& Colour);

  // Removes every line.
  void Clear();
  // Spans the time axis over the runs from First to Last and the place axis from 1 past
  // HighestPlace, titled PlaceTitle.
  void Fit(const QDateTime& First, const QDateTime& Last, int HighestPlace,
           const QString& PlaceTitle);
  // Draws Line in Colour, with a pen of Width; the line is the chart's until Clear.
  TPageLineItem* AddLine(TPageLine Line, const QColor& Colour, double Width = 1);
  // The line of Caption (none: nullptr).
  const TPageLineItem* Line(const QByteArray& Caption) const;
  // The line drawn nearest to Point of the view, within a few pixels (none: nullptr).
  const TPageLineItem* LineNear(const QPoint& Point) const;
  // Makes Caption's line stand out, wider and above the others, which fade; an empty caption
  // draws them all alike.
  void Highlight(const QByteArray& Caption);

 private:
  // Where the lines are drawn, as the axes stand.
  TPlotFrame Frame() const;
  void PlaceLines();

  QChart* TheChart;
  QDateTimeAxis* TimeAxis;
  QValueAxis* PlaceAxis;
  // The lines, children of the chart.
  QHash<QByteArray, TPageLineItem*> Lines;
};

// The most that Lines plot, at least 1.
int HighestPlace(const std::vector<TPageLine>& Lines);

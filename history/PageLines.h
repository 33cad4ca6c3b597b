#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <vector>

#include "history/HistoryStore.h"

// What the history chart plots for each page.
enum class TPlotted { Rank, Position };

// A page's line on the history chart: x is a run's start in milliseconds since the epoch, y the
// page's rank or position in that run. The line breaks wherever a run did not find the page (or,
// for the rank, found it with none), so it is drawn as segments of runs that follow each other.
struct TPageLine {
  QByteArray Caption;
  std::vector<QList<QPointF>> Segments;
};

// The lines of the pages of History, in the order in which a person reads their captions (see
// ReadsBefore); a page with nothing to plot has no segments.
std::vector<TPageLine> PageLines(const TRankHistory& History, TPlotted What);

// Whether the caption Left comes before Right as a person reads them: a run of digits by its
// number ("/page-2" before "/page-10"), other characters case-blind; captions that read the same
// by their bytes.
bool ReadsBefore(const QByteArray& Left, const QByteArray& Right);

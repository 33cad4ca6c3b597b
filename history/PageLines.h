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

// The lines of the pages of History, in its order of pages; a page with nothing to plot has no
// segments.
std::vector<TPageLine> PageLines(const TRankHistory& History, TPlotted What);

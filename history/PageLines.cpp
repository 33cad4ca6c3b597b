#include "history/PageLines.h"

#include <optional>

namespace {

std::optional<int> PlottedValue(const TPagePlace& Place, TPlotted What) {
  if (What == TPlotted::Rank) return Place.Rank;
  return Place.Position;
}

TPageLine PageLine(const TRankHistory& History, const TPageHistory& Page, TPlotted What) {
  TPageLine Line{Page.Caption, {}};
  int PreviousRun = -2;  // the run of the last point plotted; none follows it yet
  for (const TPagePlace& Place : Page.Places) {
    const std::optional<int> Value = PlottedValue(Place, What);
    if (!Value) continue;
    if (Place.Run != PreviousRun + 1) Line.Segments.emplace_back();
    const qint64 Time = History.Runs[static_cast<size_t>(Place.Run)].Start.toMSecsSinceEpoch();
    Line.Segments.back() << QPointF(static_cast<double>(Time), *Value);
    PreviousRun = Place.Run;
  }
  return Line;
}

}  // namespace

std::vector<TPageLine> PageLines(const TRankHistory& History, TPlotted What) {
  std::vector<TPageLine> Lines;
  Lines.reserve(History.Pages.size());
  for (const TPageHistory& Page : History.Pages) Lines.push_back(PageLine(History, Page, What));
  return Lines;
}

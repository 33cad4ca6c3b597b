/*
 * Maps each run ending to the name the history stores, and back, through one table so both
 * directions agree.
 */
#include "history/HistoryRecord.h"

#include <array>
#include <utility>

namespace {
const std::array<std::pair<TRunEnding, const char*>, 3> EndingNames = {{
    {TRunEnding::Finished, "finished"},
    {TRunEnding::Stopped, "stopped"},
    {TRunEnding::Failed, "failed"},
}};
}  // namespace

QString RunEndingName(TRunEnding Ending) {
  for (const auto& [Named, Name] : EndingNames) {
    if (Named == Ending) return QString::fromLatin1(Name);
  }
  return {};
}

std::optional<TRunEnding> RunEndingNamed(const QString& Name) {
  for (const auto& [Ending, Named] : EndingNames) {
    if (Name == QLatin1String(Named)) return Ending;
  }
  // A name outside the table gives none; matching is exact, so a different case also gives none.
  return std::nullopt;
}

#pragma once

#include <vector>

#include "history/HistoryRecord.h"
#include "search/ResultRow.h"

// The rows of a run that the history keeps, as the run found them.
inline std::vector<TResultRow> ResultRows(const std::vector<THistoryRow>& Rows) {
  std::vector<TResultRow> Found;
  for (const THistoryRow& Row : Rows)
    Found.push_back({Row.Caption, Row.Keyword, Row.Position, Row.Page, Row.Rank, Row.Link});
  return Found;
}

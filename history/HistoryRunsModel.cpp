/*
 * Serves a list of run summaries to a Qt table view as a flat five-column table. SetRuns swaps the
 * whole list inside a model reset, so attached views drop their rows and read them again, and
 * rowCount, columnCount, data and headerData all answer from that list. RowOf lets a caller find a
 * run's line again by its id after the list has been replaced.
 */
#include "history/HistoryRunsModel.h"

#include <algorithm>
#include <array>

namespace {
// The order of these enumerators is the order of the columns and of Captions, and ColumnCount
// comes last so that it counts them.
enum TColumn { TimeColumn, EndingColumn, DepthColumn, RowsColumn, AnswerColumn, ColumnCount };
const std::array<const char*, ColumnCount> Captions = {"Time", "Ending", "Depth", "Rows", "Answer"};
}  // namespace

void THistoryRunsModel::SetRuns(std::vector<THistoryRunSummary> Shown) {
  beginResetModel();
  Listed = std::move(Shown);
  endResetModel();
}

int THistoryRunsModel::RowOf(qint64 Id) const {
  const auto Run = std::find_if(Listed.begin(), Listed.end(),
                                [Id](const THistoryRunSummary& Shown) { return Shown.Id == Id; });
  return Run == Listed.end() ? -1 : static_cast<int>(Run - Listed.begin());
}

int THistoryRunsModel::rowCount(const QModelIndex& Parent) const {
  // Only the invisible root has children; a valid parent is a cell, which has none, so the model
  // stays flat.
  return Parent.isValid() ? 0 : static_cast<int>(Listed.size());
}

int THistoryRunsModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : ColumnCount;
}

QVariant THistoryRunsModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return {};
  const THistoryRunSummary& Run = Listed[static_cast<size_t>(Index.row())];
  // Depth and Rows hold numbers and are aligned right; alignment is answered before the
  // display-role check, which would otherwise cut it off.
  if (Role == Qt::TextAlignmentRole &&
      (Index.column() == DepthColumn || Index.column() == RowsColumn))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (Role != Qt::DisplayRole) return {};
  switch (Index.column()) {
    case TimeColumn:
      // Start is kept in UTC and is turned into local time only for display.
      return Run.Start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case EndingColumn:
      return RunEndingName(Run.Ending);
    case DepthColumn:
      return Run.Depth;
    case RowsColumn:
      return Run.Rows;
    case AnswerColumn:
      return Run.Answer;
    default:
      return {};
  }
}

QVariant THistoryRunsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 ||
      Section >= ColumnCount)
    return {};
  return QString::fromLatin1(Captions[static_cast<size_t>(Section)]);
}

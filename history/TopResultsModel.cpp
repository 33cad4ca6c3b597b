/*
 * Serves a TTopResults to Qt item views as a flat table. SetResults swaps the whole data inside a
 * model reset and caches how many addresses the latest run listed. data answers each role for a
 * cell and leaves the display text to Text, which maps a column to the address, its move, or its
 * rank in one run.
 */
#include "history/TopResultsModel.h"

#include <QColor>
#include <QFont>

#include "history/RankChart.h"

namespace {
enum TColumn { AddressColumn, MoveColumn, FirstRunColumn };

}  // namespace

QColor TTopResultsModel::SiteColour() { return {0, 110, 40}; }

void TTopResultsModel::SetResults(TTopResults Shown) {
  // The reset brackets the swap so that attached views drop every index into the old results
  // before they are replaced.
  beginResetModel();
  Listed = std::move(Shown);
  LatestListed = Listed.InLatest();
  endResetModel();
}

int TTopResultsModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(Listed.Addresses.size());
}

int TTopResultsModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FirstRunColumn + static_cast<int>(Listed.Runs.size());
}

QVariant TTopResultsModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return {};
  const auto Row = static_cast<size_t>(Index.row());
  const TTopAddress& Address = Listed.Addresses[Row];
  switch (Role) {
    case Qt::DisplayRole:
      return Text(Address, Index.column());
    case Qt::ToolTipRole:
      return Address.Title;
    case Qt::FontRole: {
      if (!Address.OnSite) return {};
      QFont Bold;
      Bold.setBold(true);
      return Bold;
    }
    case Qt::ForegroundRole:
      return Address.OnSite ? QVariant(SiteColour()) : QVariant();
    case Qt::DecorationRole:
      // Only rows below both ten and the latest run's count get a swatch, since those rows lead
      // the order and are the ones charted. The row number picks the same colour the view gives
      // that row's line: if the latest run listed 7 addresses, rows 0 to 6 get one.
      if (Index.column() == AddressColumn && Row < std::min(Charted, LatestListed))
        return TRankChart::Swatch(TRankChart::LineColour(Row));
      return {};
    case Qt::TextAlignmentRole:
      if (Index.column() != AddressColumn) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TTopResultsModel::Text(const TTopAddress& Address, int Column) const {
  if (Column == AddressColumn) return QString::fromLocal8Bit(Address.Address);
  if (Column == MoveColumn) return Move(Address, Listed.Runs.size());
  // Columns after Move are runs, latest first: column 5 is Runs[3].
  const std::optional<int> Rank = Address.RankIn(static_cast<size_t>(Column - FirstRunColumn));
  return Rank ? QVariant(*Rank) : QVariant();
}

QVariant TTopResultsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 ||
      Section >= columnCount())
    return {};
  if (Section == AddressColumn) return QStringLiteral("Address");
  if (Section == MoveColumn) return QStringLiteral("Move");
  // A run's column is headed by its start, in local time, on two lines.
  return Listed.Runs[static_cast<size_t>(Section - FirstRunColumn)].Start.toLocalTime().toString(
      QStringLiteral("yyyy-MM-dd\nHH:mm"));
}

/*
 * Serves the rows found to Qt views as a flat table. Append and Clear keep two parallel vectors in
 * step: Found holds the rows as found, and Captions holds the caption texts as shown. data reads
 * the caption column from Captions and every other column from the row. setData writes only to
 * Captions, so Rows() never sees an edit. Every per-cell method first checks the index with
 * HoldsCell.
 */
#include "search/ResultsModel.h"

namespace {
bool IsCaption(const QModelIndex& Index) {
  return Index.column() == static_cast<int>(TResultColumn::Caption);
}
}  // namespace

bool TResultsModel::HoldsCell(const QModelIndex& Index) const {
  // A negative row turns into a huge size_t and fails the size test. An index left over from
  // before Clear, or one from another model, gets no data and no flags.
  return Index.isValid() && Index.model() == this &&
         static_cast<size_t>(Index.row()) < Found.size() && Index.column() < ResultColumnCount;
}

int TResultsModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(Found.size());
}

int TResultsModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : ResultColumnCount;
}

QVariant TResultsModel::data(const QModelIndex& Index, int Role) const {
  if (!HoldsCell(Index) || (Role != Qt::DisplayRole && Role != Qt::EditRole)) return {};
  const auto Row = static_cast<size_t>(Index.row());
  if (IsCaption(Index)) return Captions[Row];
  return ResultColumnText(Found[Row], static_cast<TResultColumn>(Index.column()));
}

QVariant TResultsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
  return ResultColumnCaptions().value(Section);
}

Qt::ItemFlags TResultsModel::flags(const QModelIndex& Index) const {
  if (!HoldsCell(Index)) return Qt::NoItemFlags;
  const Qt::ItemFlags Flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  return IsCaption(Index) ? Flags | Qt::ItemIsEditable : Flags;
}

bool TResultsModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!HoldsCell(Index) || !IsCaption(Index) || Role != Qt::EditRole) return false;
  Captions[static_cast<size_t>(Index.row())] = Value.toString();
  emit dataChanged(Index, Index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

void TResultsModel::Append(const TResultRow& Row) {
  // With no parent, rowCount() is Found.size(), the index the new row takes. Bracketing both
  // push_backs with begin/endInsertRows makes views add exactly that one row.
  const int At = rowCount();
  beginInsertRows({}, At, At);
  Found.push_back(Row);
  Captions.push_back(ResultColumnText(Row, TResultColumn::Caption));
  endInsertRows();
}

void TResultsModel::Clear() {
  beginResetModel();
  Found.clear();
  Captions.clear();
  endResetModel();
}

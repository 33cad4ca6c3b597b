#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "search/ResultColumns.h"
#include "search/ResultRow.h"

// The rows of a search run, in the order found, as a table of the result list's columns
// (ResultColumns.h): what the result list shows, what its menu copies and saves, and what the
// history and the command line take from a run. Each cell's display and edit text is
// ResultColumnText; the header gives the column captions. Only a caption can be edited, in the
// list: the edit changes the text shown (and so what a double-click opens), not the row found,
// which Rows() keeps as it was.
class TResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // Takes a caption's new text (Qt::EditRole); refuses any other cell.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

  // Adds Row below the others.
  void Append(const TResultRow& Row);
  // Removes every row.
  void Clear();
  // The rows as found, in order (edited captions left out).
  const std::vector<TResultRow>& Rows() const { return Found; }

 private:
  // Whether Index is a cell of this model's rows.
  bool HoldsCell(const QModelIndex& Index) const;

  std::vector<TResultRow> Found;
  // The caption column's texts as shown, edits included; one for each row found.
  std::vector<QString> Captions;
};

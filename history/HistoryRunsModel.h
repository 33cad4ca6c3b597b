#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/HistoryStore.h"

// The runs of the History window's table, one per line: start time (local), ending, depth and the
// run's rows for the keyword.
class THistoryRunsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetRuns(std::vector<THistoryRunSummary> Shown);

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

 private:
  std::vector<THistoryRunSummary> Listed;
};

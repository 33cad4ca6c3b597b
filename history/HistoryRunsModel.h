#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/HistoryStore.h"

// The runs of the History window's table, one per line: start time (local), ending, depth, the
// run's rows for the keyword and its answer for it (empty for a run stored before they were kept).
class THistoryRunsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetRuns(std::vector<THistoryRunSummary> Shown);
  const std::vector<THistoryRunSummary>& Runs() const { return Listed; }
  // The line of the run numbered Id; -1 when none is listed.
  int RowOf(qint64 Id) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

 private:
  std::vector<THistoryRunSummary> Listed;
};

#pragma once

#include <QAbstractTableModel>

#include "history/TopResults.h"

// The table of a keyword's organic results run after run: a line per address, in the order of
// TTopResults; the columns the address (its title as its tool tip), "Move" between the latest two
// runs, and a column per run, the latest first, with the address's rank in it. The site's own
// addresses are bold and coloured; the top ten of the latest run carry their line's colour.
class TTopResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The colour of the site's own addresses.
  static QColor SiteColour();
  // How many of the latest run's addresses have a line on the chart.
  static constexpr size_t Charted = 10;

  void SetResults(TTopResults Shown);
  const TTopResults& Results() const { return Listed; }

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

 private:
  QVariant Text(const TTopAddress& Address, int Column) const;

  TTopResults Listed;
  size_t LatestListed = 0;  // how many addresses the latest run listed
};

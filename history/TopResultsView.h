#pragma once

#include <QWidget>

#include "history/HistoryStore.h"

class QLabel;
class QTableView;
class TRankChart;
class TTopResultsModel;

// A keyword's organic results run after run: the table of the addresses and their ranks, and the
// chart of the latest run's top ten over the runs, the site's own lines wider than the others.
class TTopResultsView : public QWidget {
  Q_OBJECT

 public:
  explicit TTopResultsView(QWidget* Parent = nullptr);

  void Show(const TSerpHistory& History);

  QLabel* NoteLabel;  // says that no run kept results; hidden while one did
  QTableView* Table;
  TTopResultsModel* Model;
  TRankChart* Chart;
};

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "search/ResultRow.h"

class QAction;
class QMenu;
class QPoint;
class QTreeView;
class QWidget;
class THistoryWindow;
class TResultsModel;
class TRunRecorder;

// The result list's context menu, over the rows of the latest run in the list's model, as they
// were found (a caption edited in the list is copied and saved as it was found):
// - "Copy": the selected rows, or all rows when none is selected, as tab-separated text with a
//   header line, to the clipboard;
// - "Save as CSV...": all rows, with the run's date and site, as a CSV file chosen in the
//   desktop's file dialog and written whole or not at all;
// - "History...": the History window, on the run's site and the keyword and page of the row
//   clicked, else of the selected row (with none, the run's first keyword). While the window is
//   open it shows each run as soon as the run is stored.
class TResultListMenu : public QObject {
  Q_OBJECT

 public:
  // The menu of ResultList, which shows Rows, whose run RunRecorder follows.
  TResultListMenu(QTreeView& ResultList, const TResultsModel& Rows,
                  const TRunRecorder& RunRecorder);

  // Asks where to save, as QFileDialog::getSaveFileName does (the desktop's dialog); an empty
  // answer saves nothing.
  std::function<QString(QWidget* Parent, const QString& Caption, const QString& Suggested,
                        const QString& Filter)>
      AskFileName;

  QMenu* Menu;
  QAction* CopyAction;
  QAction* SaveAction;
  QAction* HistoryAction;
  // Made when first asked for.
  THistoryWindow* HistoryWindow = nullptr;

  void Copy();
  void SaveAsCsv();
  void ShowHistory();

 private:
  // Shows the menu for a right click at Spot, in the list's viewport.
  void Popup(const QPoint& Spot);
  std::vector<TResultRow> SelectedRows() const;

  QTreeView& List;
  const TResultsModel& Model;
  const TRunRecorder& Recorder;
  // The row that History... shows (-1: none).
  int ChosenRow = -1;
};

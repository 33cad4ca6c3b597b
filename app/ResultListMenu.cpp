/*
 * Builds the result list's context menu and keeps what each action needs. Popup records which row
 * was clicked and enables Copy and Save by whether the model has rows. The actions then read the
 * model's rows and the recorder's latest run. The History window is made on first use, parented to
 * the list's window, and reloaded whenever the recorder stores a run while it is visible.
 */
#include "app/ResultListMenu.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QStandardPaths>
#include <QTreeView>

#include "app/RunRecorder.h"
#include "history/HistoryWindow.h"
#include "platform/FileWriting.h"
#include "platform/MessageBox.h"
#include "platform/WindowPlacement.h"
#include "search/ResultsModel.h"
#include "search/RowsExport.h"

namespace {
QString AskWithDesktopDialog(QWidget* Parent, const QString& Caption, const QString& Suggested,
                             const QString& Filter) {
  // The default for AskFileName, which can be replaced by any function with the same arguments.
  return QFileDialog::getSaveFileName(Parent, Caption, Suggested, Filter);
}

// The name the file dialog suggests: the run's date, in the user's documents folder.
QString SuggestedCsvPath(const THistoryRun& Run) {
  const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The date is Run.Start in UTC, so a run started near local midnight can carry a different day.
  return QDir(Folder).filePath(QStringLiteral("quillon-%1.csv")
                                   .arg(Run.Start.toUTC().toString(QStringLiteral("yyyy-MM-dd"))));
}
}  // namespace

TResultListMenu::TResultListMenu(QTreeView& ResultList, const TResultsModel& Rows,
                                 const TRunRecorder& RunRecorder)
    : QObject(&ResultList),
      AskFileName(&AskWithDesktopDialog),
      Menu(new QMenu(&ResultList)),
      List(ResultList),
      Model(Rows),
      Recorder(RunRecorder) {
  CopyAction = Menu->addAction(QStringLiteral("Copy"), this, &TResultListMenu::Copy);
  SaveAction = Menu->addAction(QStringLiteral("Save as CSV..."), this, &TResultListMenu::SaveAsCsv);
  HistoryAction =
      Menu->addAction(QStringLiteral("History..."), this, &TResultListMenu::ShowHistory);
  // With this policy the list emits customContextMenuRequested with the point in viewport
  // coordinates, which Popup maps to the screen.
  List.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&List, &QWidget::customContextMenuRequested, this, &TResultListMenu::Popup);
  connect(&Recorder, &TRunRecorder::Stored, this, [this] {
    if (HistoryWindow != nullptr && HistoryWindow->isVisible()) HistoryWindow->Reload();
  });
}

void TResultListMenu::Popup(const QPoint& Spot) {
  const QModelIndexList Selected = List.selectionModel()->selectedRows();
  // The row right-clicked wins; on empty space the first selected row is used instead, and with
  // neither, ChosenRow is -1.
  QModelIndex Clicked = List.indexAt(Spot);
  if (!Clicked.isValid() && !Selected.isEmpty()) Clicked = Selected.first();
  ChosenRow = Clicked.isValid() ? Clicked.row() : -1;
  const bool HasRows = !Model.Rows().empty();
  // History... stays enabled with no rows, since ShowHistory then falls back to the run's first
  // keyword.
  CopyAction->setEnabled(HasRows);
  SaveAction->setEnabled(HasRows);
  Menu->popup(List.viewport()->mapToGlobal(Spot));
}

std::vector<TResultRow> TResultListMenu::SelectedRows() const {
  const std::vector<TResultRow>& Rows = Model.Rows();
  std::vector<TResultRow> Selected;
  for (const QModelIndex& Index : List.selectionModel()->selectedRows())
    Selected.push_back(Rows.at(static_cast<size_t>(Index.row())));
  return Selected.empty() ? Rows : Selected;
}

void TResultListMenu::Copy() {
  QGuiApplication::clipboard()->setText(RowsClipboardText(SelectedRows()));
}

void TResultListMenu::SaveAsCsv() {
  const THistoryRun& Run = Recorder.LatestRun();
  const QString Path = AskFileName(List.window(), QStringLiteral("Save as CSV"),
                                   SuggestedCsvPath(Run), QStringLiteral("CSV files (*.csv)"));
  if (Path.isEmpty()) return;
  // Always all rows, whatever is selected.
  const QByteArray Csv = RunCsvText(Model.Rows(), Run.Start, Run.SiteText, Run.Settings);
  if (const TResult<void> Written = WriteFileAtomically(Path, Csv); !Written)
    ShowErrorBox(QCoreApplication::applicationName(), Written.Error());
}

void TResultListMenu::ShowHistory() {
  const THistoryRun& Run = Recorder.LatestRun();
  const std::vector<TResultRow>& Rows = Model.Rows();
  const auto Row = static_cast<size_t>(ChosenRow);
  // ChosenRow is tested before the cast value is used, so -1 never indexes, and a row gone since
  // the popup is dropped too.
  const bool OnRow = ChosenRow >= 0 && Row < Rows.size();
  if (HistoryWindow == nullptr) HistoryWindow = new THistoryWindow(Recorder.History, List.window());
  // With no keywords in the run, value(0) gives an empty string.
  HistoryWindow->OpenOn(Run.SiteText, OnRow ? Rows[Row].Keyword : Run.Keywords.value(0),
                        OnRow ? Rows[Row].Caption : QByteArray());
  BringToFront(HistoryWindow);
}

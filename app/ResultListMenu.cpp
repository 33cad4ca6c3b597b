#include "app/ResultListMenu.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QStandardPaths>
#include <QTreeWidget>

#include "app/RunRecorder.h"
#include "history/HistoryWindow.h"
#include "history/RowsText.h"
#include "platform/MessageBox.h"
#include "platform/WindowPlacement.h"

namespace {
QString AskWithDesktopDialog(QWidget* Parent, const QString& Caption, const QString& Suggested,
                             const QString& Filter) {
  return QFileDialog::getSaveFileName(Parent, Caption, Suggested, Filter);
}

// The name the file dialog suggests: the run's date, in the user's documents folder.
QString SuggestedCsvPath(const THistoryRun& Run) {
  const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(Folder).filePath(QStringLiteral("quillon-%1.csv")
                                   .arg(Run.Start.toUTC().toString(QStringLiteral("yyyy-MM-dd"))));
}
}  // namespace

TResultListMenu::TResultListMenu(QTreeWidget& ResultList, const TRunRecorder& RunRecorder)
    : QObject(&ResultList),
      AskFileName(&AskWithDesktopDialog),
      Menu(new QMenu(&ResultList)),
      List(ResultList),
      Recorder(RunRecorder) {
  CopyAction = Menu->addAction(QStringLiteral("Copy"), this, &TResultListMenu::Copy);
  SaveAction = Menu->addAction(QStringLiteral("Save as CSV..."), this, &TResultListMenu::SaveAsCsv);
  HistoryAction =
      Menu->addAction(QStringLiteral("History..."), this, &TResultListMenu::ShowHistory);
  List.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&List, &QWidget::customContextMenuRequested, this, &TResultListMenu::Popup);
  connect(&Recorder, &TRunRecorder::Stored, this, [this] {
    if (HistoryWindow != nullptr && HistoryWindow->isVisible()) HistoryWindow->Reload();
  });
}

void TResultListMenu::Popup(const QPoint& Spot) {
  QTreeWidgetItem* Clicked = List.itemAt(Spot);
  if (Clicked == nullptr && !List.selectedItems().isEmpty()) Clicked = List.selectedItems().first();
  ChosenRow = Clicked ? List.indexOfTopLevelItem(Clicked) : -1;
  const bool HasRows = List.topLevelItemCount() > 0;
  CopyAction->setEnabled(HasRows);
  SaveAction->setEnabled(HasRows);
  Menu->popup(List.viewport()->mapToGlobal(Spot));
}

std::vector<THistoryRow> TResultListMenu::SelectedRows() const {
  const std::vector<THistoryRow>& Rows = Recorder.LatestRun().Rows;
  std::vector<THistoryRow> Selected;
  for (QTreeWidgetItem* Item : List.selectedItems()) {
    const auto Row = static_cast<size_t>(List.indexOfTopLevelItem(Item));
    if (Row < Rows.size()) Selected.push_back(Rows[Row]);
  }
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
  if (const QString Error = WriteFileAtomically(Path, RunCsvText(Run)); !Error.isEmpty())
    ShowErrorBox(QCoreApplication::applicationName(), Error);
}

void TResultListMenu::ShowHistory() {
  const THistoryRun& Run = Recorder.LatestRun();
  const auto Row = static_cast<size_t>(ChosenRow);
  const bool OnRow = ChosenRow >= 0 && Row < Run.Rows.size();
  if (HistoryWindow == nullptr) HistoryWindow = new THistoryWindow(Recorder.History, List.window());
  HistoryWindow->OpenOn(Run.SiteText, OnRow ? Run.Rows[Row].Keyword : Run.Keywords.value(0),
                        OnRow ? Run.Rows[Row].Caption : QByteArray());
  BringToFront(HistoryWindow);
}

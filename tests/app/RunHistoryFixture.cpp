/*
 * Helpers for run-history tests that read stored runs back through THistoryStore and inspect or
 * drive the main window's result list. They compare the rows a run stored with the rows the list
 * shows, and they open the list's context menu with a real right-click. They reach the window
 * through the global Form1, so they are usable only after the program has been started.
 */
#include "tests/app/RunHistoryFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include "app/ResultListMenu.h"
#include "app/Unit1.h"
#include "history/HistoryStore.h"
#include "platform/DataPaths.h"
#include "search/ResultColumns.h"
#include "tests/support/StoredRows.h"

QString RunHistoryFixture::HistoryPath() const {
  return DataPath(QStringLiteral("history.sqlite"));
}

THistoryRun RunHistoryFixture::StoredRun(qint64 Id) {
  const TResult<std::optional<THistoryRun>> Read = THistoryStore().Run(Id);
  EXPECT_EQ(Read.Error(), QString());
  // ValueOr(std::nullopt) turns a read error into an empty optional, so after the EXPECTs record
  // the failure the test goes on with an empty THistoryRun instead of crashing.
  const std::optional<THistoryRun> Run = Read.ValueOr(std::nullopt);
  EXPECT_TRUE(Run.has_value()) << "no run " << Id;
  return Run.value_or(THistoryRun{});
}

QList<QStringList> RunHistoryFixture::ShownRows() {
  QList<QStringList> Texts = Rows();
  const QStringList RankTexts = Ranks();
  // Ranks() must hold one entry per row of Rows(), since each row is indexed into it.
  for (qsizetype Row = 0; Row < Texts.size(); ++Row) Texts[Row] << RankTexts[Row];
  return Texts;
}

QList<QStringList> RunHistoryFixture::RowTexts(const std::vector<THistoryRow>& Rows) {
  QList<QStringList> Texts;
  for (const TResultRow& Row : ResultRows(Rows)) Texts << ResultRowTexts(Row);
  return Texts;
}

void RunHistoryFixture::ChooseFromMenu(const QPoint& Spot, const QString& Entry) {
  QWidget* Viewport = Form1->ListView1->viewport();
  QTest::mouseClick(Viewport, Qt::RightButton, {}, Spot);
  // The right-click selects the way a user's would; the context menu event is then delivered
  // explicitly so that the menu opens.
  QContextMenuEvent Click(QContextMenuEvent::Mouse, Spot, Viewport->mapToGlobal(Spot));
  QApplication::sendEvent(Viewport, &Click);

  QMenu* Menu = Form1->ResultListMenu->Menu;
  ASSERT_TRUE(Menu->isVisible());
  QAction* Chosen = nullptr;
  for (QAction* Action : Menu->actions()) {
    // If several actions share the text, the last one is chosen.
    if (Action->text() == Entry) Chosen = Action;
  }
  ASSERT_NE(Chosen, nullptr) << Entry.toStdString();
  ASSERT_TRUE(Chosen->isEnabled()) << Entry.toStdString();
  QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Chosen).center());
  // The menu closing shows that the click at the action's centre reached and triggered it.
  EXPECT_FALSE(Menu->isVisible());
}

QPoint RunHistoryFixture::RowSpot(int Row) { return RowRect(Row).center(); }

QPoint RunHistoryFixture::EmptySpot() {
  const QWidget* Viewport = Form1->ListView1->viewport();
  // Five pixels above the viewport's bottom edge. This lies below the rows only while the list
  // holds fewer rows than the viewport can show.
  return {20, Viewport->height() - 5};
}

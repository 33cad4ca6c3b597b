/*
 * Builds the History window: site, keyword, settings and plot choosers above three tabs, one with
 * a rank chart and page list, one with a run's pages and one with top results, and a table of runs
 * below. The choices cascade by direct calls. ShowSites fills the sites and calls ShowKeywords,
 * which fills the keywords and calls ShowRanks, which reads the ranks and calls ShowSettings and
 * then ShowRuns, which plots and refreshes the current tab. Each step keeps the earlier choice
 * where it still exists. Combo boxes are filled with their signals blocked, so a refill does not
 * start the cascade a second time. AllRanks holds every run of the keyword and Ranks only those
 * that used the chosen settings, while the two lazy tabs are read only when they are shown and out
 * of date.
 */
#include "history/HistoryWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "history/HistoryRunsModel.h"
#include "history/PageLineItem.h"
#include "history/RankChart.h"
#include "history/RunPagesView.h"
#include "history/RunSettings.h"
#include "history/TopResultsView.h"
#include "platform/WindowPlacement.h"

namespace {

// Each combo entry carries its raw bytes as item data, and its text is only their local 8-bit
// decoding, so choices are compared on the bytes.
QByteArray Chosen(const QComboBox* Box) { return Box->currentData().toByteArray(); }

// Fills Box with the texts of Entries and chooses Wanted, or else the first entry, without
// announcing the change.
void Fill(QComboBox* Box, const QList<QByteArray>& Entries, const QByteArray& Wanted) {
  const QSignalBlocker Blocker(Box);
  Box->clear();
  for (const QByteArray& Entry : Entries) Box->addItem(QString::fromLocal8Bit(Entry), Entry);
  // indexOf answers -1 when Wanted is absent, and max turns that into 0. On an empty list no entry
  // is chosen, leaving currentIndex at -1, which the Show steps test for.
  Box->setCurrentIndex(static_cast<int>(std::max<qsizetype>(0, Entries.indexOf(Wanted))));
}

}  // namespace

THistoryWindow::THistoryWindow(THistoryStore Store, QWidget* Parent)
    : QWidget(Parent, Qt::Window), History(std::move(Store)) {
  setWindowTitle(QStringLiteral("History"));
  resize(960, 680);
  CreateControls();
  ConnectHandlers();
}

void THistoryWindow::CreateControls() {
  SiteBox = new QComboBox;
  SiteBox->setMinimumContentsLength(30);
  KeywordBox = new QComboBox;
  KeywordBox->setMinimumContentsLength(20);
  SettingsLabel = new QLabel(QStringLiteral("Settings:"));
  SettingsBox = new QComboBox;
  SettingsBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The settings chooser starts hidden; ShowSettings shows it only when a keyword's runs used more
  // than one set of settings.
  SettingsLabel->hide();
  SettingsBox->hide();
  PlotBox = new QComboBox;
  // Each plot choice stores its TPlotted value as item data so that Plotted can read it back.
  PlotBox->addItem(QStringLiteral("Rank"), static_cast<int>(TPlotted::Rank));
  PlotBox->addItem(QStringLiteral("Position"), static_cast<int>(TPlotted::Position));
  auto* Choices = new QHBoxLayout;
  Choices->addWidget(new QLabel(QStringLiteral("Site:")));
  Choices->addWidget(SiteBox);
  Choices->addWidget(new QLabel(QStringLiteral("Keyword:")));
  Choices->addWidget(KeywordBox);
  Choices->addWidget(SettingsLabel);
  Choices->addWidget(SettingsBox);
  Choices->addWidget(new QLabel(QStringLiteral("Plot:")));
  Choices->addWidget(PlotBox);
  Choices->addStretch();

  FaultLabel = new QLabel;
  FaultLabel->setWordWrap(true);
  FaultLabel->hide();

  ChartView = new TRankChart;
  Chart = ChartView->Chart();
  // Installing the filter lets eventFilter see clicks on the chart's viewport.
  ChartView->viewport()->installEventFilter(this);
  PageList = new QListWidget;
  auto* ChartAndPages = new QSplitter(Qt::Horizontal);
  ChartAndPages->addWidget(ChartView);
  ChartAndPages->addWidget(PageList);
  ChartAndPages->setStretchFactor(0, 1);
  ChartAndPages->setSizes({720, 220});

  PagesView = new TRunPagesView;
  TopView = new TTopResultsView;
  Views = new QTabWidget;
  Views->addTab(ChartAndPages, QStringLiteral("Ranks"));
  Views->addTab(PagesView, QStringLiteral("Pages seen"));
  Views->addTab(TopView, QStringLiteral("Top results"));

  RunsModel = new THistoryRunsModel(this);
  RunTable = new QTableView;
  RunTable->setModel(RunsModel);
  RunTable->verticalHeader()->hide();
  RunTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RunTable->setSelectionMode(QAbstractItemView::SingleSelection);
  // The columns are sized to what they hold once, not to their contents, which would read every
  // run of a long history at each layout; the answer takes the rest of the width.
  RunTable->horizontalHeader()->setStretchLastSection(true);
  const QFontMetrics Metrics(RunTable->font());
  RunTable->setColumnWidth(0, Metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) +
                                  2 * Metrics.averageCharWidth());
  // The loop stops before the last column, which the header stretches.
  for (int Column = 1; Column < RunsModel->columnCount() - 1; ++Column)
    RunTable->setColumnWidth(Column, Metrics.horizontalAdvance(QStringLiteral("finished")) +
                                         2 * Metrics.averageCharWidth());

  auto* ViewsAndRuns = new QSplitter(Qt::Vertical);
  ViewsAndRuns->addWidget(Views);
  ViewsAndRuns->addWidget(RunTable);
  ViewsAndRuns->setStretchFactor(0, 1);
  ViewsAndRuns->setSizes({480, 150});

  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Choices);
  Layout->addWidget(FaultLabel);
  Layout->addWidget(ViewsAndRuns, 1);
}

void THistoryWindow::ConnectHandlers() {
  // Each handler starts the cascade at its own step; a new site keeps the current keyword and page
  // where that site has them.
  connect(SiteBox, &QComboBox::currentIndexChanged, this,
          [this] { ShowKeywords(ChosenKeyword(), HighlightedPage()); });
  connect(KeywordBox, &QComboBox::currentIndexChanged, this,
          [this] { ShowRanks(HighlightedPage()); });
  connect(SettingsBox, &QComboBox::currentIndexChanged, this,
          [this] { ShowRuns(HighlightedPage()); });
  connect(PlotBox, &QComboBox::currentIndexChanged, this, [this] { Plot(HighlightedPage()); });
  // Choosing a page in the list only moves the chart's highlight, and nothing is read again.
  connect(PageList, &QListWidget::currentItemChanged, this, [this] { ShowHighlight(); });
  connect(RunTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { ShowView(); });
  connect(Views, &QTabWidget::currentChanged, this, [this] { ShowView(); });
  // Activating a run switches to the pages tab, and the tab change then loads that run through
  // ShowView.
  connect(RunTable, &QTableView::activated, this, [this] { Views->setCurrentWidget(PagesView); });
}

void THistoryWindow::OpenOn(const QByteArray& Site, const QByteArray& Keyword,
                            const QByteArray& Page) {
  // Clearing the shown settings makes ChosenSettings answer none, so ShowSettings falls back to
  // the latest run's settings.
  SettingsShown.clear();
  ShowSites(Site, Keyword, Page);
}

// Rebuilds everything from the store, keeping the current site, keyword and page where they still
// exist.
void THistoryWindow::Reload() { ShowSites(ChosenSite(), ChosenKeyword(), HighlightedPage()); }

QByteArray THistoryWindow::ChosenSite() const { return Chosen(SiteBox); }

QByteArray THistoryWindow::ChosenKeyword() const { return Chosen(KeywordBox); }

std::optional<TSearchSettings> THistoryWindow::ChosenSettings() const {
  const int Index = SettingsBox->currentIndex();
  // ShowSettings keeps SettingsShown and the box's entries in step, so the box's index is also an
  // index into SettingsShown.
  if (Index < 0 || static_cast<size_t>(Index) >= SettingsShown.size()) return std::nullopt;
  return SettingsShown[static_cast<size_t>(Index)];
}

TPlotted THistoryWindow::Plotted() const {
  return static_cast<TPlotted>(PlotBox->currentData().toInt());
}

QByteArray THistoryWindow::HighlightedPage() const {
  const QListWidgetItem* Item = PageList->currentItem();
  return Item ? Item->data(Qt::UserRole).toByteArray() : QByteArray();
}

void THistoryWindow::HighlightPage(const QByteArray& Caption) {
  for (int Row = 0; Row < PageList->count(); ++Row) {
    if (PageList->item(Row)->data(Qt::UserRole).toByteArray() == Caption) {
      PageList->setCurrentRow(Row);
      return;
    }
  }
  PageList->setCurrentRow(-1);
}

QList<QByteArray> THistoryWindow::PlottedPages() const {
  QList<QByteArray> Pages;
  for (int Row = 0; Row < PageList->count(); ++Row)
    Pages << PageList->item(Row)->data(Qt::UserRole).toByteArray();
  return Pages;
}

const TPageLineItem* THistoryWindow::PageLine(const QByteArray& Caption) const {
  return ChartView->Line(Caption);
}

qint64 THistoryWindow::ChosenRun() const {
  const int Row = RunTable->currentIndex().row();
  // A result of 0 means no run is chosen, and ShowView takes that as nothing to load.
  return Row >= 0 ? RunsModel->Runs()[static_cast<size_t>(Row)].Id : 0;
}

void THistoryWindow::ShowSites(const QByteArray& Site, const QByteArray& Keyword,
                               const QByteArray& Page) {
  const TResult<QList<QByteArray>> Sites = History.Sites();
  ShowFault(Sites.Error());
  Fill(SiteBox, Sites.ValueOr({}), Site);
  ShowKeywords(Keyword, Page);
}

void THistoryWindow::ShowKeywords(const QByteArray& Keyword, const QByteArray& Page) {
  TResult<QList<QByteArray>> Keywords;
  // With no site chosen nothing is read, and the empty default result leaves the keyword box
  // empty.
  if (SiteBox->currentIndex() >= 0) {
    Keywords = History.Keywords(ChosenSite());
    ShowFault(Keywords.Error());
  }
  Fill(KeywordBox, Keywords.ValueOr({}), Keyword);
  ShowRanks(Page);
}

void THistoryWindow::ShowRanks(const QByteArray& Page) {
  TResult<TRankHistory> Found;
  if (KeywordBox->currentIndex() >= 0) {
    Found = History.Ranks(ChosenSite(), ChosenKeyword());
    ShowFault(Found.Error());
  }
  // A failed or skipped read leaves AllRanks empty, which clears the runs, the chart and the tabs
  // further down the cascade.
  AllRanks = std::move(Found).ValueOr({});
  ShowSettings();
  ShowRuns(Page);
}

void THistoryWindow::ShowSettings() {
  const std::optional<TSearchSettings> Wanted = ChosenSettings();
  SettingsShown = SettingsSearched(AllRanks.Runs);
  // Keeps the previous settings if this keyword's runs used them; otherwise the latest run's
  // settings are chosen. For example, runs with settings A, B and A and nothing chosen before
  // select A.
  auto Choice = std::find(SettingsShown.begin(), SettingsShown.end(), Wanted);
  if (Choice == SettingsShown.end() && !AllRanks.Runs.empty())
    Choice = std::find(SettingsShown.begin(), SettingsShown.end(), AllRanks.Runs.back().Settings);
  const QSignalBlocker Blocker(SettingsBox);
  SettingsBox->clear();
  SettingsBox->addItems(SettingsNames(SettingsShown));
  SettingsBox->setCurrentIndex(static_cast<int>(Choice - SettingsShown.begin()));
  // With one set of settings or none the chooser is hidden, since there is nothing to choose
  // between.
  SettingsLabel->setVisible(SettingsShown.size() > 1);
  SettingsBox->setVisible(SettingsShown.size() > 1);
}

void THistoryWindow::ShowRuns(const QByteArray& Page) {
  const std::optional<TSearchSettings> Settings = ChosenSettings();
  // When no settings are chosen there are no runs to show, so Ranks is emptied rather than
  // filtered.
  Ranks = Settings ? RanksSearchedWith(AllRanks, *Settings) : TRankHistory{};
  // Resetting these marks both lazy tabs as out of date for ShowView.
  PagesShown = 0;
  TopShown = false;
  // The run chosen stays chosen where the keyword has it; else the latest is.
  const qint64 Chosen = ChosenRun();
  // ChosenRun has to be read before SetRuns, because the model reset drops the table's current
  // index.
  RunsModel->SetRuns(Ranks.Runs);
  const int Row = RunsModel->RowOf(Chosen);
  // When the old run is no longer listed, the last row, which has the latest start, is chosen.
  if (!Ranks.Runs.empty()) RunTable->selectRow(Row >= 0 ? Row : RunsModel->rowCount() - 1);
  RunTable->scrollTo(RunTable->currentIndex());
  Plot(Page);
  ShowView();
}

void THistoryWindow::ShowView() {
  // A tab is read only when it is current and out of date. Pages seen counts as out of date when
  // the chosen run differs from the one it shows, and Top results once after each ShowRuns.
  if (Views->currentWidget() == PagesView && PagesShown != ChosenRun()) {
    PagesShown = ChosenRun();
    TResult<std::optional<THistoryRun>> Run;
    if (PagesShown != 0) {
      Run = History.Run(PagesShown);
      ShowFault(Run.Error());
    }
    PagesView->KeptRuns = History.EvidenceRuns();
    // The view is given none when no run is chosen or the run could not be read.
    PagesView->ShowRun(std::move(Run).ValueOr(std::nullopt), ChosenKeyword());
  } else if (Views->currentWidget() == TopView && !TopShown) {
    TopShown = true;
    TResult<TSerpHistory> Serps;
    if (KeywordBox->currentIndex() >= 0) {
      Serps = History.Serps(ChosenSite(), ChosenKeyword());
      ShowFault(Serps.Error());
    }
    const std::optional<TSearchSettings> Settings = ChosenSettings();
    // Every run of the keyword is read, and only those that used the chosen settings are kept,
    // which matches the runs in the table.
    TopView->Show(Settings ? SerpsSearchedWith(std::move(Serps).ValueOr({}), *Settings)
                           : TSerpHistory{});
  }
}

void THistoryWindow::Plot(const QByteArray& Page) {
  ChartView->Clear();
  // The list's signals stay blocked while it is rebuilt, so clearing it does not fire
  // ShowHighlight; the highlight is set once at the end instead.
  const QSignalBlocker Blocker(PageList);
  PageList->clear();
  std::vector<TPageLine> PageLinesShown = PageLines(Ranks, Plotted());
  // With no runs the time axis spans the last day, so the chart still gets a valid range.
  QDateTime First = QDateTime::currentDateTimeUtc().addDays(-1);
  QDateTime Last = First.addDays(1);
  if (!Ranks.Runs.empty()) {
    First = Ranks.Runs.front().Start;
    Last = Ranks.Runs.back().Start;
  }
  ChartView->Fit(First, Last, HighestPlace(PageLinesShown), PlotBox->currentText());
  for (size_t Index = 0; Index < PageLinesShown.size(); ++Index) {
    TPageLine& Line = PageLinesShown[Index];
    // Pages with nothing to draw get neither a line nor a list entry, so the list holds only pages
    // that are plotted.
    if (Line.Segments.empty()) continue;
    const QByteArray Caption = Line.Caption;
    // The colour follows the page's index among all lines, skipped ones included, so skipping
    // empty lines does not shift the colours of the other pages.
    const TPageLineItem* Item = ChartView->AddLine(std::move(Line), TRankChart::LineColour(Index));
    auto* ListItem =
        new QListWidgetItem(TRankChart::Swatch(Item->Colour()), QString::fromLocal8Bit(Caption));
    ListItem->setData(Qt::UserRole, Caption);
    PageList->addItem(ListItem);
  }
  HighlightPage(Page);
  // HighlightPage runs while the list's signals are still blocked, which is why ShowHighlight has
  // to be called directly here.
  ShowHighlight();
}

// A click on a line highlights its page.
bool THistoryWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ChartView->viewport() && Event->type() == QEvent::MouseButtonPress) {
    const auto* Click = static_cast<QMouseEvent*>(Event);
    // Only a left click near a line changes the highlight, and the event is passed on in every
    // case.
    const TPageLineItem* Line = Click->button() == Qt::LeftButton
                                    ? ChartView->LineNear(Click->position().toPoint())
                                    : nullptr;
    // Here the list's signals are not blocked, so setting the row fires currentItemChanged, which
    // moves the chart's highlight.
    if (Line != nullptr) HighlightPage(Line->Caption());
  }
  return QWidget::eventFilter(Watched, Event);
}

void THistoryWindow::ShowHighlight() { ChartView->Highlight(HighlightedPage()); }

// Centres the window on its parent's window, within the room of that window's screen.
// Sent when the program shows the window, laid out already and before it appears.
void THistoryWindow::showEvent(QShowEvent* Event) {
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and do not move the window.
  if (!Event->spontaneous()) CentreOnParent(this);
  QWidget::showEvent(Event);
}

void THistoryWindow::keyPressEvent(QKeyEvent* Event) {
  // Only Escape with no modifiers closes the window; every other key goes on to QWidget.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier)
    close();
  else
    QWidget::keyPressEvent(Event);
}

// Every read passes its error here, so the empty error of a later success hides the message of an
// earlier failure.
void THistoryWindow::ShowFault(const QString& Why) {
  FaultLabel->setText(Why);
  FaultLabel->setVisible(!Why.isEmpty());
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

#include "history/HistoryStore.h"
#include "history/PageLines.h"
#include "history/RankChart.h"

class QChart;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableView;
class THistoryRunsModel;
class TPageLineItem;
class TRunPagesView;
class TTopResultsView;

// The History window: where the pages of a site stood for a keyword, run after run. At the top
// the choice of a site and a keyword (from what the history holds) and of what to plot, the rank
// or the position; at the bottom the table of the runs with each one's answer for the keyword,
// the latest chosen. Where the keyword's runs searched with more than one settings (as a phone
// and as a desktop, in two places or languages), the choice of the settings stands beside the
// keyword, the latest run's settings chosen when the window opens: the views and the table show
// the runs of the settings chosen alone. Between them three views:
// - "Ranks": a line per page over time, the best place at the top, broken where a run did not
//   find the page, beside the list of the pages. Choosing a page in the list highlights its line,
//   as does a click on the line.
// - "Pages seen": the pages that the chosen run read for the keyword (see TRunPagesView); a run
//   activated in the table (double-click, Enter) shows them.
// - "Top results": the keyword's organic results run after run (see TTopResultsView).
// A view reads what it shows when it is shown, a run's pages only when the run is chosen. Esc
// closes the window (it is hidden, not deleted).
class THistoryWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THistoryWindow(THistoryStore Store = THistoryStore(), QWidget* Parent = nullptr);

  // Reads the history anew and shows Site and Keyword with Page's line highlighted, each as far
  // as the history holds it (else the first site, the first keyword, no page), and the runs of
  // the settings that the keyword's latest run searched with. Showing the window and bringing it
  // to the front is the caller's; the window shows in the centre of its parent's window.
  void OpenOn(const QByteArray& Site, const QByteArray& Keyword, const QByteArray& Page);
  // Reads the history anew, keeping the site, keyword, settings and page chosen where it still
  // holds them. So does a choice of another site or keyword, for the settings and the page.
  void Reload();

  QByteArray ChosenSite() const;
  QByteArray ChosenKeyword() const;
  // The settings whose runs are shown; none while the keyword has no runs.
  std::optional<TSearchSettings> ChosenSettings() const;
  TPlotted Plotted() const;
  // The page whose line stands out (empty: none).
  QByteArray HighlightedPage() const;
  void HighlightPage(const QByteArray& Caption);

  // The pages that have a line, in the order of the list, and a page's line (none: nullptr).
  QList<QByteArray> PlottedPages() const;
  const TPageLineItem* PageLine(const QByteArray& Caption) const;

  // The run chosen in the table of runs (0: none).
  qint64 ChosenRun() const;

  QComboBox* SiteBox;
  QComboBox* KeywordBox;
  QLabel* SettingsLabel;
  QComboBox* SettingsBox;  // shown with its label while there is more than one settings to choose
  QComboBox* PlotBox;
  QTabWidget* Views;
  TRankChart* ChartView;
  QChart* Chart;
  QListWidget* PageList;
  TRunPagesView* PagesView;
  TTopResultsView* TopView;
  QTableView* RunTable;
  QLabel* FaultLabel;  // why the history could not be read; hidden while it can be

 private:
  void CreateControls();
  void ConnectHandlers();
  void ShowSites(const QByteArray& Site, const QByteArray& Keyword, const QByteArray& Page);
  void ShowKeywords(const QByteArray& Keyword, const QByteArray& Page);
  void ShowRanks(const QByteArray& Page);
  // Fills the choice of settings with those of the keyword's runs, keeping the settings chosen
  // where they have runs, else choosing the latest run's.
  void ShowSettings();
  // Shows the runs of the settings chosen.
  void ShowRuns(const QByteArray& Page);
  void Plot(const QByteArray& Page);
  // Reads and shows what the current view shows, unless it shows it already.
  void ShowView();
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void ShowHighlight();
  void ShowFault(const QString& Why);
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

  THistoryStore History;
  // The keyword's runs, those of every settings; and those of the settings chosen.
  TRankHistory AllRanks;
  TRankHistory Ranks;
  // The settings of the choice, in the order of its entries.
  std::vector<TSearchSettings> SettingsShown;
  THistoryRunsModel* RunsModel;
  // What the other views show, since Ranks was read: the run whose pages are shown (0: none) and
  // whether the top results are.
  qint64 PagesShown = 0;
  bool TopShown = false;
};

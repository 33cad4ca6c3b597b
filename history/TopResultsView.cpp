/*
 * Lays out the table and the rank chart side by side in a splitter, under a note shown only when
 * no run kept results. Show builds the results once, hands them to the model, then reads them back
 * from the model to draw the chart, so table and chart show the same data. A row and its chart
 * line share their colour through its index.
 */
#include "history/TopResultsView.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "history/PageLineItem.h"
#include "history/RankChart.h"
#include "history/TopResultsModel.h"

namespace {
// The width of the site's own lines, and of the others'.
constexpr double SiteLineWidth = 3;
constexpr double OtherLineWidth = 1;
constexpr int RunColumnWidth = 84;
}  // namespace

TTopResultsView::TTopResultsView(QWidget* Parent) : QWidget(Parent) {
  Model = new TTopResultsModel(this);
  Table = new QTableView;
  Table->setModel(Model);
  Table->verticalHeader()->hide();
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A long history has thousands of runs: their columns keep a width of their own, which sizing
  // them to their contents would cost the time of reading every cell.
  Table->horizontalHeader()->setDefaultSectionSize(RunColumnWidth);
  Chart = new TRankChart;

  auto* Sides = new QSplitter(Qt::Horizontal);
  Sides->addWidget(Table);
  Sides->addWidget(Chart);
  // Both sides stretch alike when the window is resized; 201 only sets their first widths.
  Sides->setStretchFactor(0, 1);
  Sides->setStretchFactor(1, 1);
  Sides->setSizes({560, 380});
  NoteLabel = new QLabel(
      QStringLiteral("No run kept an organic result for this keyword (runs before this version "
                     "kept none)."));
  NoteLabel->setWordWrap(true);
  NoteLabel->hide();
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(NoteLabel);
  Layout->addWidget(Sides, 1);
}

void TTopResultsView::Show(const TSerpHistory& History) {
  Model->SetResults(TopResults(History));
  // Only the address column is fitted to its text; the run columns keep the default width.
  Table->resizeColumnToContents(0);  // the addresses
  const TTopResults& Results = Model->Results();
  NoteLabel->setVisible(Results.Runs.empty());
  // At most ten lines, and never more than the latest run listed: if it listed 4, 4 are drawn.
  const size_t Charted = std::min(TTopResultsModel::Charted, Results.InLatest());
  std::vector<TPageLine> Lines = RankLines(Results, Charted);
  Chart->Clear();
  // With no runs, both ends of the time axis are now, giving the chart an empty but valid range.
  QDateTime First = QDateTime::currentDateTimeUtc();
  QDateTime Last = First;
  if (!Results.Runs.empty()) {
    // Runs are kept latest first, so the earliest is at the back.
    First = Results.Runs.back().Start;
    Last = Results.Runs.front().Start;
  }
  Chart->Fit(First, Last, HighestPlace(Lines), QStringLiteral("Rank"));
  for (size_t Index = 0; Index < Charted; ++Index) {
    const TTopAddress& Address = Results.Addresses[Index];
    // Each address's line is found by its caption, since RankLines may return the lines in another
    // order.
    const auto Line = std::find_if(Lines.begin(), Lines.end(), [&](const TPageLine& Drawn) {
      return Drawn.Caption == Address.Address;
    });
    TPageLineItem* Item = Chart->AddLine(std::move(*Line), TRankChart::LineColour(Index),
                                         Address.OnSite ? SiteLineWidth : OtherLineWidth);
    // Lifting the site's own lines above the others keeps them drawn on top where lines cross.
    if (Address.OnSite) Item->setZValue(Item->zValue() + 1);
  }
}

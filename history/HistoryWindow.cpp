#include "history/HistoryWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "history/HistoryRunsModel.h"
#include "history/PageLineItem.h"
#include "platform/WindowPlacement.h"

namespace {

constexpr qint64 SecondMs = 1000;
constexpr qint64 MinuteMs = 60 * SecondMs;
constexpr qint64 HourMs = 60 * MinuteMs;
constexpr qint64 DayMs = 24 * HourMs;
constexpr int TimeTicks = 6;
// The lines are drawn above the chart's grid, as its series would be; the highlighted one above
// the others.
constexpr double LineZ = 4;
// How near a click must come to a line to choose it, in pixels.
constexpr double ClickReach = 5;

// Well-spread hues, in the order of the pages.
QColor PageColour(size_t Index) {
  constexpr double GoldenRatioPart = 0.618033988749895;
  return QColor::fromHsvF(
      static_cast<float>(std::fmod(0.05 + GoldenRatioPart * static_cast<double>(Index), 1.0)), 0.8f,
      0.8f);
}

QIcon Swatch(const QColor& Colour) {
  QPixmap Picture(12, 12);
  Picture.fill(Colour);
  return QIcon(Picture);
}

int Highest(const std::vector<TPageLine>& Lines) {
  double Value = 1;
  for (const TPageLine& Line : Lines) {
    for (const QList<QPointF>& Segment : Line.Segments) {
      for (const QPointF& Point : Segment) Value = std::max(Value, Point.y());
    }
  }
  return static_cast<int>(Value);
}

// The labels of a time axis whose ticks are Step milliseconds apart: the finest unit that still
// tells every tick from its neighbours, in the local time.
QString TimeFormat(qint64 Step) {
  if (Step < MinuteMs) return QStringLiteral("HH:mm:ss");
  if (Step < DayMs) return QStringLiteral("MM-dd HH:mm");
  if (Step < 31 * DayMs) return QStringLiteral("yyyy-MM-dd");
  return QStringLiteral("yyyy-MM");
}

QByteArray Chosen(const QComboBox* Box) { return Box->currentData().toByteArray(); }

// Fills Box with the texts of Entries and chooses Wanted, or else the first entry, without
// announcing the change.
void Fill(QComboBox* Box, const QList<QByteArray>& Entries, const QByteArray& Wanted) {
  const QSignalBlocker Blocker(Box);
  Box->clear();
  for (const QByteArray& Entry : Entries) Box->addItem(QString::fromLocal8Bit(Entry), Entry);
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
  PlotBox = new QComboBox;
  PlotBox->addItem(QStringLiteral("Rank"), static_cast<int>(TPlotted::Rank));
  PlotBox->addItem(QStringLiteral("Position"), static_cast<int>(TPlotted::Position));
  auto* Choices = new QHBoxLayout;
  Choices->addWidget(new QLabel(QStringLiteral("Site:")));
  Choices->addWidget(SiteBox);
  Choices->addWidget(new QLabel(QStringLiteral("Keyword:")));
  Choices->addWidget(KeywordBox);
  Choices->addWidget(new QLabel(QStringLiteral("Plot:")));
  Choices->addWidget(PlotBox);
  Choices->addStretch();

  FaultLabel = new QLabel;
  FaultLabel->setWordWrap(true);
  FaultLabel->hide();

  Chart = new QChart;
  Chart->legend()->hide();
  TimeAxis = new QDateTimeAxis;
  TimeAxis->setTickCount(TimeTicks);
  PlaceAxis = new QValueAxis;
  PlaceAxis->setReverse(true);  // the best place at the top
  PlaceAxis->setLabelFormat(QStringLiteral("%d"));
  PlaceAxis->setTickType(QValueAxis::TicksDynamic);
  PlaceAxis->setTickAnchor(0);
  Chart->addAxis(TimeAxis, Qt::AlignBottom);
  Chart->addAxis(PlaceAxis, Qt::AlignLeft);
  ChartView = new QChartView(Chart);
  ChartView->setRenderHint(QPainter::Antialiasing);
  ChartView->viewport()->installEventFilter(this);
  PageList = new QListWidget;

  auto* ChartAndPages = new QSplitter(Qt::Horizontal);
  ChartAndPages->addWidget(ChartView);
  ChartAndPages->addWidget(PageList);
  ChartAndPages->setStretchFactor(0, 1);
  ChartAndPages->setSizes({720, 220});

  RunsModel = new THistoryRunsModel(this);
  RunTable = new QTableView;
  RunTable->setModel(RunsModel);
  RunTable->verticalHeader()->hide();
  RunTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RunTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  auto* ChartAndRuns = new QSplitter(Qt::Vertical);
  ChartAndRuns->addWidget(ChartAndPages);
  ChartAndRuns->addWidget(RunTable);
  ChartAndRuns->setStretchFactor(0, 1);
  ChartAndRuns->setSizes({480, 150});

  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Choices);
  Layout->addWidget(FaultLabel);
  Layout->addWidget(ChartAndRuns, 1);
}

void THistoryWindow::ConnectHandlers() {
  connect(SiteBox, &QComboBox::currentIndexChanged, this,
          [this] { ShowKeywords(ChosenKeyword(), HighlightedPage()); });
  connect(KeywordBox, &QComboBox::currentIndexChanged, this,
          [this] { ShowRanks(HighlightedPage()); });
  connect(PlotBox, &QComboBox::currentIndexChanged, this, [this] { Plot(HighlightedPage()); });
  connect(PageList, &QListWidget::currentItemChanged, this, [this] { ShowHighlight(); });
  connect(Chart, &QChart::plotAreaChanged, this, [this] { PlaceLines(); });
}

void THistoryWindow::OpenOn(const QByteArray& Site, const QByteArray& Keyword,
                            const QByteArray& Page) {
  ShowSites(Site, Keyword, Page);
}

void THistoryWindow::Reload() { ShowSites(ChosenSite(), ChosenKeyword(), HighlightedPage()); }

QByteArray THistoryWindow::ChosenSite() const { return Chosen(SiteBox); }

QByteArray THistoryWindow::ChosenKeyword() const { return Chosen(KeywordBox); }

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
  return Lines.value(Caption);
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
  Ranks = std::move(Found).ValueOr({});
  RunsModel->SetRuns(Ranks.Runs);
  RunTable->scrollToBottom();
  Plot(Page);
}

void THistoryWindow::Plot(const QByteArray& Page) {
  qDeleteAll(Lines);
  Lines.clear();
  const QSignalBlocker Blocker(PageList);
  PageList->clear();
  std::vector<TPageLine> PageLinesShown = PageLines(Ranks, Plotted());
  FitAxes(Highest(PageLinesShown));
  for (size_t Index = 0; Index < PageLinesShown.size(); ++Index) {
    TPageLine& Line = PageLinesShown[Index];
    if (Line.Segments.empty()) continue;
    const QByteArray Caption = Line.Caption;
    auto* Item = new TPageLineItem(std::move(Line), PageColour(Index), Chart);
    Item->setZValue(LineZ);
    Lines.insert(Caption, Item);
    auto* ListItem = new QListWidgetItem(Swatch(Item->Colour()), QString::fromLocal8Bit(Caption));
    ListItem->setData(Qt::UserRole, Caption);
    PageList->addItem(ListItem);
  }
  PlaceAxis->setTitleText(PlotBox->currentText());
  PlaceLines();
  HighlightPage(Page);
  ShowHighlight();
}

void THistoryWindow::FitAxes(int HighestPlace) {
  QDateTime First = QDateTime::currentDateTimeUtc().addDays(-1);
  QDateTime Last = First.addDays(1);
  if (!Ranks.Runs.empty()) {
    First = Ranks.Runs.front().Start;
    Last = Ranks.Runs.back().Start;
  }
  // The runs fill the axis but for a fortieth of their span at each end, so that lines keep
  // their length whether the runs are seconds or years apart; a single run stands in an hour.
  const qint64 Span = First.msecsTo(Last);
  const qint64 Margin = Span > 0 ? std::max<qint64>(Span / 40, SecondMs) : HourMs;
  TimeAxis->setFormat(TimeFormat((Span + 2 * Margin) / (TimeTicks - 1)));
  TimeAxis->setRange(First.addMSecs(-Margin).toLocalTime(), Last.addMSecs(Margin).toLocalTime());

  const int Top = std::max(10, (HighestPlace + 9) / 10 * 10);
  PlaceAxis->setTickInterval(Top <= 10 ? 1 : Top <= 30 ? 5 : 10);
  PlaceAxis->setRange(1, Top);
}

void THistoryWindow::PlaceLines() {
  // The place axis is reversed: its least value at the top.
  const TPlotFrame Frame{
      Chart->plotArea(),
      QRectF(QPointF(static_cast<double>(TimeAxis->min().toMSecsSinceEpoch()), PlaceAxis->min()),
             QPointF(static_cast<double>(TimeAxis->max().toMSecsSinceEpoch()), PlaceAxis->max()))};
  for (TPageLineItem* Line : std::as_const(Lines)) Line->Place(Frame);
}

bool THistoryWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ChartView->viewport() && Event->type() == QEvent::MouseButtonPress) {
    const auto* Click = static_cast<QMouseEvent*>(Event);
    if (Click->button() == Qt::LeftButton)
      HighlightNearestLine(Chart->mapFromScene(ChartView->mapToScene(Click->position().toPoint())));
  }
  return QWidget::eventFilter(Watched, Event);
}

// A click on a line highlights its page; the nearest line within reach, since lines cross.
void THistoryWindow::HighlightNearestLine(const QPointF& ChartPoint) {
  const TPageLineItem* Nearest = nullptr;
  double Distance = ClickReach;
  for (const TPageLineItem* Line : std::as_const(Lines)) {
    if (const double Away = Line->DistanceTo(ChartPoint); Away <= Distance) {
      Nearest = Line;
      Distance = Away;
    }
  }
  if (Nearest != nullptr) HighlightPage(Nearest->Caption());
}

void THistoryWindow::ShowHighlight() {
  const QByteArray Highlighted = HighlightedPage();
  for (auto Line = Lines.cbegin(); Line != Lines.cend(); ++Line) {
    const bool Standing = Line.key() == Highlighted;
    QColor Colour = (*Line)->Colour();
    if (!Highlighted.isEmpty() && !Standing) Colour.setAlpha(70);
    // Wider antialiased lines cost the drawing ten times as much; only the highlighted one has it.
    (*Line)->SetPen(QPen(Colour, Standing ? 3 : 1));
    (*Line)->setZValue(Standing ? LineZ + 1 : LineZ);
  }
}

// Centres the window on its parent's window, within the room of that window's screen.
// Sent when the program shows the window, laid out already and before it appears.
void THistoryWindow::showEvent(QShowEvent* Event) {
  if (!Event->spontaneous()) CentreOnParent(this);
  QWidget::showEvent(Event);
}

void THistoryWindow::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier)
    close();
  else
    QWidget::keyPressEvent(Event);
}

void THistoryWindow::ShowFault(const QString& Why) {
  FaultLabel->setText(Why);
  FaultLabel->setVisible(!Why.isEmpty());
}

/*
 * Lists the pages a chosen run read for one keyword, shows the chosen page's screenshot or a note
 * saying why there is none, and saves that page's HTML. ShowRun copies the run into the view and
 * collects pointers to its pages of the keyword. The list's rows are built in the same order as
 * those pointers, so a row number indexes Pages. Each change of the current row calls
 * ShowChosenPage, which picks the note and enables saving. SaveHtml asks for a path through
 * AskFileName and writes the chosen page's HTML there.
 */
#include "history/RunPagesView.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "history/HistoryStore.h"
#include "history/ScreenshotView.h"
#include "platform/FileWriting.h"
#include "platform/MessageBox.h"

namespace {

// The note for a page whose evidence is gone; Runs is the view's KeptRuns, so the number shown
// follows what the view was set to.
QString NotKept(int Runs) {
  return QStringLiteral(
             "This page was not kept: only the latest %1 runs of each keyword keep their pages.")
      .arg(Runs);
}

// Built from the run's start in local time and the page's number: page 2 of a run started at 14:05
// gives a name ending in "1405 page 2.html".
QString SuggestedName(const THistoryRun& Run, const THistoryPage& Page) {
  return QStringLiteral("results %1 page %2.html")
      .arg(Run.Start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HHmm")))
      .arg(Page.Page);
}

}  // namespace

QString PageDescription(const THistoryPage& Page) {
  // A state missing from this table is shown as stored, through the default of Words.value;
  // "results" is tested first because its words carry the count of organic results.
  static const QHash<QString, QString> Words = {
      {QStringLiteral("no-match"), QStringLiteral("results, none matched the search")},
      {QStringLiteral("unrecognised"), QStringLiteral("results, no organic result recognised")},
      {QStringLiteral("consent"), QStringLiteral("consent page")},
      {QStringLiteral("robot-check"), QStringLiteral("robot check")},
      {QStringLiteral("outdated-browser"), QStringLiteral("page for outdated browsers")},
      {QStringLiteral("needs-javascript"), QStringLiteral("page asking for JavaScript")},
      {QStringLiteral("error"), QStringLiteral("error page")}};
  if (Page.State == QStringLiteral("results"))
    return QStringLiteral("results, %1 organic").arg(Page.Results.size());
  return Words.value(Page.State, Page.State);
}

TRunPagesView::TRunPagesView(QWidget* Parent)
    : QWidget(Parent),
      AskFileName([](QWidget* Window, const QString& Caption, const QString& Suggested,
                     const QString& Filter) {
        return QFileDialog::getSaveFileName(Window, Caption, Suggested, Filter);
      }) {
  PageList = new QTreeWidget;
  PageList->setRootIsDecorated(false);
  PageList->setHeaderLabels(
      {QStringLiteral("Page"), QStringLiteral("What it was"), QStringLiteral("Kept")});
  PageList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  SaveButton = new QPushButton(QStringLiteral("Save HTML..."));
  auto* ListSide = new QWidget;
  auto* ListLayout = new QVBoxLayout(ListSide);
  ListLayout->setContentsMargins(0, 0, 0, 0);
  ListLayout->addWidget(PageList, 1);
  ListLayout->addWidget(SaveButton, 0, Qt::AlignLeft);

  Screenshot = new TScreenshotView;
  NoteLabel = new QLabel;
  NoteLabel->setWordWrap(true);
  NoteLabel->setAlignment(Qt::AlignCenter);
  auto* PictureSide = new QWidget;
  auto* PictureLayout = new QVBoxLayout(PictureSide);
  PictureLayout->setContentsMargins(0, 0, 0, 0);
  PictureLayout->addWidget(NoteLabel);
  PictureLayout->addWidget(Screenshot, 1);

  auto* Sides = new QSplitter(Qt::Horizontal);
  Sides->addWidget(ListSide);
  Sides->addWidget(PictureSide);
  // The picture side takes any extra width while the list keeps its size; 300 and 640 only set the
  // starting split.
  Sides->setStretchFactor(1, 1);
  Sides->setSizes({300, 640});
  auto* Layout = new QHBoxLayout(this);
  Layout->addWidget(Sides);

  connect(PageList, &QTreeWidget::currentItemChanged, this, [this] { ShowChosenPage(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveHtml(); });
  // Starts with no run, so the view opens on the note that asks for one.
  ShowRun(std::nullopt, {});
}

void TRunPagesView::ShowRun(std::optional<THistoryRun> Shown, const QByteArray& Keyword) {
  // Run is moved in before Pages is filled, so the pointers point into the view's own copy and
  // stay valid until the next ShowRun replaces it.
  Run = std::move(Shown);
  Pages.clear();
  if (Run) {
    for (const THistoryPage& Page : Run->Pages)
      if (Page.Keyword == Keyword) Pages.push_back(&Page);
  }
  // Blocks currentItemChanged while the list is rebuilt, so the page is shown once, by the call at
  // the end; that call also runs when the list stays empty and no signal would fire.
  const QSignalBlocker Blocker(PageList);
  PageList->clear();
  for (const THistoryPage* Page : Pages) {
    PageList->addTopLevelItem(
        new QTreeWidgetItem({QString::number(Page->Page), PageDescription(*Page),
                             Page->Evidence ? QStringLiteral("yes") : QStringLiteral("no")}));
  }
  if (!Pages.empty()) PageList->setCurrentItem(PageList->topLevelItem(0));
  ShowChosenPage();
}

const THistoryPage* TRunPagesView::ChosenPage() const {
  // Rows were added in the order of Pages, so a row is an index into it; with no current item the
  // row is -1 and the result nullptr.
  const int Row = PageList->indexOfTopLevelItem(PageList->currentItem());
  return Row >= 0 ? Pages[static_cast<size_t>(Row)] : nullptr;
}

void TRunPagesView::ShowChosenPage() {
  const THistoryPage* Page = ChosenPage();
  // Evidence binds either to the page's own or to this empty local, so both cases are read through
  // one reference.
  const std::optional<THistoryEvidence> None;
  const std::optional<THistoryEvidence>& Evidence = Page ? Page->Evidence : None;
  SaveButton->setEnabled(Evidence.has_value());
  // Without evidence the view gets empty bytes and no marks, which shows no picture.
  Screenshot->Show(Evidence ? Evidence->Screenshot : QByteArray(),
                   Evidence ? Evidence->Marks : QList<QRect>());
  // The first case that holds picks the note; a run with neither pages nor answers is taken as
  // stored before pages were kept, and only the last case leaves the screenshot in view.
  if (!Run)
    ShowNote(QStringLiteral("Choose a run in the table of runs."));
  else if (Run->Pages.empty() && Run->Answers.isEmpty())
    ShowNote(QStringLiteral("Runs before this version kept no pages."));
  else if (Pages.empty())
    ShowNote(QStringLiteral("The run read no page for this keyword."));
  else if (!Evidence)
    ShowNote(NotKept(KeptRuns));
  else if (!Screenshot->HasPicture())
    ShowNote(QStringLiteral("No picture of this page was kept; its HTML was."));
  else
    ShowNote({});
}

void TRunPagesView::ShowNote(const QString& Note) {
  // Exactly one of the label and the screenshot is visible: the label while there is a note.
  NoteLabel->setText(Note);
  NoteLabel->setVisible(!Note.isEmpty());
  Screenshot->setVisible(Note.isEmpty());
}

void TRunPagesView::SaveHtml() {
  const THistoryPage* Page = ChosenPage();
  // The button is enabled only with evidence, but the check is repeated because SaveHtml is
  // public.
  if (Page == nullptr || !Page->Evidence) return;
  const QString Path =
      AskFileName(window(), QStringLiteral("Save HTML"), SuggestedName(*Run, *Page),
                  QStringLiteral("HTML files (*.html *.htm)"));
  // An empty path means the dialog was cancelled; nothing is written.
  if (Path.isEmpty()) return;
  if (const TResult<void> Written = WriteFileAtomically(Path, Page->Evidence->Html); !Written)
    ShowErrorBox(QCoreApplication::applicationName(), Written.Error());
}

/*
 * Builds the main window at fixed pixel places and links it to the search run, the run recorder
 * and the site list. The window is itself the run's inputs: its four keyword boxes, chosen site
 * and checked depth button. The run's signals switch it between a busy state (moving picture, Stop
 * enabled) and an idle one, fill the result model and set the status texts. At start it restores
 * the keyword file and the depth and site saved in a settings file. At close it saves them with
 * the site list, closes the run and quits.
 */
#include "app/Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTreeView>
#include <QUrl>
#include <array>

#include "app/QuestionWindow.h"
#include "app/ResultListMenu.h"
#include "app/RunRecorder.h"
#include "app/SearchEngines.h"
#include "app/StatusLabel.h"
#include "htmlparser/Vornel.h"
#include "platform/DataPaths.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBox.h"
#include "platform/WindowPlacement.h"
#include "search/KeywordAnswers.h"
#include "search/ResultsModel.h"
#include "search/SearchEngine.h"
#include "sites/KeywordFile.h"
#include "sites/SiteList.h"
#include "sites/SiteSettings.h"
#include "sites/Unit2.h"

TForm1* Form1 = nullptr;

namespace {
const QString IdleText = QStringLiteral("Not connected - not doing anything");
const QString WaitingText = QStringLiteral("Waiting...");
const QString FailedText = QStringLiteral("The search failed");

struct TDepthButtonPlace {
  const char* Caption;
  int Left;
  int Width;
};
// The caption, left edge and width of each depth button, for depth index 0 to 9: index N searches
// pages 0 to N, ten results each.
constexpr std::array<TDepthButtonPlace, 10> DepthButtonPlaces{{{"First 10", 16, 65},
                                                               {"20", 108, 33},
                                                               {"30", 164, 33},
                                                               {"40", 220, 33},
                                                               {"50", 276, 33},
                                                               {"60", 332, 33},
                                                               {"70", 388, 33},
                                                               {"80", 444, 33},
                                                               {"90", 500, 33},
                                                               {"100", 556, 45}}};
// Index 3 checks the 40 button, pages 0 to 3, until a saved depth replaces it.
constexpr int DepthButtonAtStart = 3;
// The depth buttons stand in the group below its title, 17 pixels high.
constexpr int DepthButtonTop = 20;
constexpr int DepthButtonHeight = 17;

// The busy picture stores six frames of 20 ms; shown at a fifth of that speed it moves ten times
// a second, calm to look at and cheap to draw.
constexpr int BusyPictureSpeed = 20;

// The settings file beside the data files: the site chosen and the depth at the last close.
const QString ChosenSiteKey = QStringLiteral("ChosenSite");
const QString SearchDepthKey = QStringLiteral("SearchDepth");

// The widths of the result list's columns, whose captions are ResultColumnCaptions().
constexpr std::array<int, ResultColumnCount> ResultColumnWidths{210, 170, 100, 70, 60};

// Sets the geometry in parent coordinates and returns the same pointer, typed, so that making and
// placing a control fit one line.
template <typename Widget>
Widget* Place(Widget* Control, int Left, int Top, int Width, int Height) {
  Control->setGeometry(Left, Top, Width, Height);
  return Control;
}

QFrame* NewFrame(QWidget* Parent, QFrame::Shadow Shadow, int Left, int Top, int Width, int Height) {
  auto* Frame = Place(new QFrame(Parent), Left, Top, Width, Height);
  Frame->setFrameStyle(QFrame::Panel | Shadow);
  return Frame;
}

QLabel* NewPicture(QWidget* Parent, QMovie* Movie, int Left, int Top, int Size) {
  auto* Picture = Place(new QLabel(Parent), Left, Top, Size, Size);
  Picture->setAlignment(Qt::AlignCenter);
  Picture->setMovie(Movie);
  return Picture;
}

}  // namespace

// The order counts: the controls exist before the run is made over them, the run before its
// signals are linked and the recorder follows it, and the recorder before the result menu and
// answer line use it.
TForm1::TForm1(TSiteList& SiteList, TKeywordFile& KeywordFile, TPageSource* Pages, QWidget* Parent)
    : QWidget(Parent),
      Vornel1(std::make_unique<TVornel>()),
      Sites(SiteList),
      Keywords(KeywordFile) {
  CreateControls();
  SetTabOrder();
  // A page source given by the caller is used instead of the window's own browser.
  PageSource = Pages ? Pages : WebBrowser1;
  const TSearchInputs& Inputs = *this;
  SearchRun = std::make_unique<TSearchRun>(*PageSource, *Vornel1, Inputs, SearchEngine());
  SearchRun->SetQuestionView(this);
  ConnectHandlers();
  ConnectSearchRun();
  KeepBusyPictureMoving();
  RunRecorder = new TRunRecorder(*SearchRun, Inputs, *Results, this);
  connect(&RunRecorder->Answers(), &TKeywordAnswers::Answered, this, &TForm1::ShowAnswers);
  connect(RunRecorder, &TRunRecorder::NotStored, this,
          [](const QString& Text) { ShowErrorBox(QCoreApplication::applicationName(), Text); });
  ResultListMenu = new TResultListMenu(*ListView1, *Results, *RunRecorder);
  connect(&Sites, &TSiteList::Changed, this, &TForm1::RefreshSiteChoices);
  connect(&Sites, &TSiteList::Changed, this, &TForm1::ShowSearchSettings);
  RefreshSiteChoices();
  ShowSearchSettings();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setWindowTitle(QStringLiteral("Quillon"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The window never resizes, so every control below keeps its fixed pixel place.
  setFixedSize(657, 458);
  SetWindowFont(this, QStringLiteral("Verdana"));
  CentreOnDesktop(this);

  // Top 472 lies below the 458-pixel window, so the browser stays out of sight.
  WebBrowser1 = Place(new TWebBrowser(this), 0, 472, 657, 41);

  Panel1 = NewFrame(this, QFrame::Raised, 0, 0, 657, 145);
  Label1 = Place(new QLabel(QStringLiteral("Web Site:"), Panel1), 16, 12, 56, 13);
  ComboBox1 = Place(new QComboBox(Panel1), 80, 8, 321, 21);
  Button2 = Place(new QPushButton(QStringLiteral("Edit Sites"), Panel1), 408, 6, 75, 25);
  Button1 = Place(new QPushButton(QStringLiteral("Search"), Panel1), 488, 6, 75, 25);
  Button3 = Place(new QPushButton(QStringLiteral("Stop"), Panel1), 568, 6, 75, 25);
  // Stop is enabled only in the busy state.
  Button3->setEnabled(false);
  SettingsLabel = Place(new QLabel(Panel1), 80, 32, 561, 13);
  SettingsLabel->setTextFormat(Qt::PlainText);
  Label2 = Place(new QLabel(QStringLiteral("Keywords and Keyphrases"), Panel1), 16, 48, 152, 13);
  Edit2 = Place(new QLineEdit(Panel1), 24, 64, 129, 21);
  Edit3 = Place(new QLineEdit(Panel1), 168, 64, 129, 21);
  Edit4 = Place(new QLineEdit(Panel1), 312, 64, 129, 21);
  Edit5 = Place(new QLineEdit(Panel1), 456, 64, 129, 21);
  // Each keyword box takes no more than the keyword file keeps per box.
  for (QLineEdit* Box : KeywordBoxes()) Box->setMaxLength(TKeywordFile::BoxLength);
  BusyMovie = new QMovie(QStringLiteral(":/assets/busy.gif"), {}, this);
  // CacheAll keeps every decoded frame in memory, so later rounds do not decode them again.
  BusyMovie->setCacheMode(QMovie::CacheAll);
  BusyMovie->setSpeed(BusyPictureSpeed);
  IdleMovie = new QMovie(QStringLiteral(":/assets/idle.gif"), {}, this);
  Image1 = NewPicture(Panel1, BusyMovie, 600, 48, 40);
  // The busy and idle pictures share one spot; ShowBusyState and ShowIdleState show one and hide
  // the other.
  Image1->hide();
  Image2 = NewPicture(Panel1, IdleMovie, 600, 48, 41);
  IdleMovie->start();
  GroupBox2 = Place(new QGroupBox(QStringLiteral("Search Depth"), Panel1), 16, 92, 617, 41);
  CreateDepthButtons();

  Panel2 = NewFrame(this, QFrame::Raised, 0, 152, 657, 233);
  CreateResultList();

  Panel3 = NewFrame(this, QFrame::Raised, 0, 392, 657, 33);
  Bevel2 = NewFrame(Panel3, QFrame::Sunken, 8, 8, 417, 18);
  Bevel1 = NewFrame(Panel3, QFrame::Sunken, 432, 8, 217, 18);
  // Each status label is clipped against its own sunken frame, and sits 8 pixels right of and 2
  // below that frame's corner.
  Label3 = new TStatusLabel(Bevel2, Panel3);
  Label3->move(16, 10);
  Label3->SetStatus(IdleText);
  Label4 = new TStatusLabel(Bevel1, Panel3);
  Label4->move(440, 10);
  Label4->SetStatus(WaitingText);

  // Beneath the status bar: the latest run's answer for each keyword.
  Panel4 = NewFrame(this, QFrame::Raised, 0, 432, 657, 25);
  AnswersLabel = Place(new QLabel(Panel4), 8, 4, 641, 17);
  AnswersLabel->setTextFormat(Qt::PlainText);
}

// Index i of the button pointers and of DepthButtonPlaces is depth i, so DepthIndex reads the same
// order back.
void TForm1::CreateDepthButtons() {
  QRadioButton** Buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                              &RadioButton5, &RadioButton6, &RadioButton7, &RadioButton8,
                              &RadioButton9, &RadioButton10};
  for (size_t Index = 0; Index < DepthButtonPlaces.size(); ++Index) {
    const TDepthButtonPlace& Spot = DepthButtonPlaces[Index];
    *Buttons[Index] = Place(new QRadioButton(QString::fromLatin1(Spot.Caption), GroupBox2),
                            Spot.Left, DepthButtonTop, Spot.Width, DepthButtonHeight);
    // A caption as narrow as "20" fits beside its circle with a little less space between them.
    (*Buttons[Index])->setStyleSheet(QStringLiteral("QRadioButton { spacing: 4px; }"));
  }
  DepthButtons()[DepthButtonAtStart]->setChecked(true);
}

void TForm1::CreateResultList() {
  Results = new TResultsModel(this);
  ListView1 = Place(new QTreeView(Panel2), 8, 8, 641, 217);
  ListView1->setModel(Results);
  for (int Index = 0; Index < ResultColumnCount; ++Index) {
    ListView1->setColumnWidth(Index, ResultColumnWidths[static_cast<size_t>(Index)]);
  }
  QHeaderView* Header = ListView1->header();
  Header->setSectionsClickable(false);
  Header->setSectionsMovable(false);
  Header->setStretchLastSection(false);
  ListView1->setSortingEnabled(false);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setAllColumnsShowFocus(true);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only the caption is editable (TResultsModel::flags).
  ListView1->setEditTriggers(QAbstractItemView::SelectedClicked);
}

void TForm1::SetTabOrder() {
  QWidget* Order[] = {ComboBox1,     Button1,      Edit2,        Edit3,        Edit4,
                      Edit5,         RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                      RadioButton5,  RadioButton6, RadioButton7, RadioButton8, RadioButton9,
                      RadioButton10, Button3,      Button2,      ListView1};
  // Each pair links one control to the next, giving the tab order from the site choice down to the
  // result list.
  for (size_t Index = 1; Index < std::size(Order); ++Index) {
    setTabOrder(Order[Index - 1], Order[Index]);
  }
  // Tab reaches only the checked depth button. Qt leaves the tab stop of a radio group on the
  // button that last had the focus, so it is moved whenever another button is checked.
  for (QRadioButton* Button : DepthButtons()) {
    connect(Button, &QRadioButton::toggled, this, [this](bool Checked) {
      if (Checked) MoveDepthTabStop();
    });
  }
  MoveDepthTabStop();
}

void TForm1::MoveDepthTabStop() {
  for (QRadioButton* Button : DepthButtons()) {
    Button->setFocusPolicy(Button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// The queued connection makes the restart run after QMovie has finished sending its signal, not
// inside it.
void TForm1::KeepBusyPictureMoving() {
  // The picture stores a thousand rounds and then rests; during a run it starts over, from a
  // fresh count, as often as needed.
  connect(
      BusyMovie, &QMovie::finished, this,
      [this] {
        // A finish after the run ended, with the picture hidden, is left alone, so the picture
        // rests when idle.
        if (Image1->isHidden()) return;
        BusyMovie->setFileName(BusyMovie->fileName());
        BusyMovie->start();
      },
      Qt::QueuedConnection);
}

void TForm1::ConnectHandlers() {
  // Search is the only button whose click is not wrapped in RunGuarded; the run catches its own
  // exceptions and sends them as Failure.
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button3Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ShowSearchSettings);
  // A double-click anywhere in the list acts on the selected row.
  ListView1->viewport()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  // The event is passed on after the action, so the view still sees the double-click.
  if (Watched == ListView1->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    RunGuarded([this] { ListView1DblClick(); });
  }
  return QWidget::eventFilter(Watched, Event);
}

std::array<QRadioButton*, 10> TForm1::DepthButtons() const {
  return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
          RadioButton6, RadioButton7, RadioButton8, RadioButton9, RadioButton10};
}

// The first checked button gives the index; with none checked it falls back to 3, the starting
// depth.
int TForm1::DepthIndex() const {
  const std::array<QRadioButton*, 10> Buttons = DepthButtons();
  for (size_t Index = 0; Index < Buttons.size(); ++Index) {
    if (Buttons[Index]->isChecked()) return static_cast<int>(Index);
  }
  return DepthButtonAtStart;
}

// The keyword file keeps the texts of the same four boxes that the search run reads.
static_assert(TKeywordFile::KeywordCount == TSearchInputs::KeywordBoxCount);

std::array<QLineEdit*, TSearchInputs::KeywordBoxCount> TForm1::KeywordBoxes() const {
  return {Edit2, Edit3, Edit4, Edit5};
}

QString TForm1::Keyword(int Box) const {
  // at() throws for a box outside 0 to 3.
  return KeywordBoxes().at(static_cast<size_t>(Box))->text();
}

std::string TForm1::SiteText() const { return ChosenSite(); }

std::string TForm1::ChosenSite() const {
  // With no item chosen, as when the site list is empty, the text is empty, which InputsAccepted
  // refuses.
  if (ComboBox1->currentIndex() < 0) return {};
  // The item's data, not its shown text, is the site text that links are matched against.
  return ComboBox1->currentData().toByteArray().toStdString();
}

TSearchSettings TForm1::Settings() const {
  if (ComboBox1->currentIndex() < 0) return {};
  return SiteSettings(ComboBox1->currentData().toByteArray(), SearchEngine().SettingsRules());
}

void TForm1::ShowSearchSettings() {
  const QString Description = SettingsDescription(Settings());
  // An empty description leaves the line blank rather than a bare "Searched ".
  const QString Line =
      Description.isEmpty() ? QString() : QStringLiteral("Searched ") + Description;
  // The label shows the line elided to its width; the tooltip keeps the whole line.
  SettingsLabel->setText(
      SettingsLabel->fontMetrics().elidedText(Line, Qt::ElideRight, SettingsLabel->width()));
  SettingsLabel->setToolTip(Line);
}

void TForm1::RefreshSiteChoices() {
  // Blocked so the refill sends no index signals; the Sites.Changed link to ShowSearchSettings,
  // made after this one, describes the settings once afterwards.
  const QSignalBlocker Quiet(ComboBox1);
  // The current site is kept across a refill by its data; with none chosen, the site saved at the
  // last close is tried.
  const QVariant Wanted =
      ComboBox1->currentIndex() >= 0 ? ComboBox1->currentData() : SiteChosenAtLastClose;
  ComboBox1->clear();
  for (int Index = 0; Index < Sites.Count(); ++Index) {
    ComboBox1->addItem(Sites.Shown(Index), Sites.Entry(Index));
  }
  if (ComboBox1->count() == 0) return;
  const int Kept = Wanted.isValid() ? ComboBox1->findData(Wanted) : -1;
  // A site no longer listed falls back to the first entry.
  ComboBox1->setCurrentIndex(Kept >= 0 ? Kept : 0);
}

void TForm1::ConnectSearchRun() {
  TSearchRun* Run = SearchRun.get();
  connect(Run, &TSearchRun::Started, this, [this] {
    // A run's start empties the results and the answer line before any row arrives.
    Results->Clear();
    AnswersLabel->clear();
    AnswersLabel->setToolTip({});
    ShowBusyState();
  });
  connect(Run, &TSearchRun::PageStarted, this, &TForm1::ShowPageStatus);
  connect(Run, &TSearchRun::PageArrived, this, [this](const QString&, int PageIndex) {
    Label4->SetStatus(QStringLiteral("Scanning the links found in page ") +
                      QString::number(PageIndex + 1));
  });
  connect(Run, &TSearchRun::WaitingForBrowser, this, [this] {
    Label4->SetStatus(QStringLiteral("Waiting for another Quillon search to end"));
  });
  // Rows go straight into the model, in the order they are found.
  connect(Run, &TSearchRun::RowFound, Results, &TResultsModel::Append);
  // A failure shows at once, before its message, which the user may read at leisure.
  connect(Run, &TSearchRun::Failing, this, [this] {
    ShowIdleState();
    Label3->SetStatus(FailedText);
  });
  connect(Run, &TSearchRun::ErrorMessage, this, &ShowErrorMessage);
  connect(Run, &TSearchRun::RunQueued, this, &TForm1::ShowBusyState);
  // A run queued meanwhile begins right after: the window stays busy until it does.
  connect(Run, &TSearchRun::Ended, this, [this] {
    if (!SearchRun->IsRunQueued()) ShowIdleState();
  });
  connect(Run, &TSearchRun::Failure, this, qOverload<const QString&>(&ReportError));
}

void TForm1::ShowAnswers() {
  QStringList Texts;
  for (const TKeywordAnswer& Answer : RunRecorder->Answers().Answers())
    Texts << TKeywordAnswers::Text(Answer, SearchRun->Engine());
  // The answers are joined by a middle dot on one line, and by line breaks in the tooltip.
  const QString Line = Texts.join(QStringLiteral("  \u00b7  "));
  AnswersLabel->setText(
      AnswersLabel->fontMetrics().elidedText(Line, Qt::ElideRight, AnswersLabel->width()));
  AnswersLabel->setToolTip(Texts.join(u'\n'));
}

void TForm1::ShowBusyState() {
  Image1->show();
  BusyMovie->start();
  Image2->hide();
  Button1->setEnabled(false);
  Button3->setEnabled(true);
  Label4->SetStatus(WaitingText);
  Label4->show();
}

void TForm1::ShowIdleState() {
  Label4->hide();
  Button1->setEnabled(true);
  Button3->setEnabled(false);
  Image1->hide();
  BusyMovie->stop();
  Image2->show();
  Label3->SetStatus(IdleText);
}

void TForm1::ShowPageStatus(const QString& Keyword, int PageIndex) {
  const QString PageNumber = QString::number(PageIndex + 1);
  // The engine's Searching text takes the keyword as %1 and the page number, counted from 1, as
  // %2.
  Label3->SetStatus(SearchRun->Engine().Texts().Searching.arg(Keyword, PageNumber));
  Label4->SetStatus(QStringLiteral("Waiting for page ") + PageNumber);
}

void TForm1::FormCreate() {
  NavigationDone = false;
  RunGuarded([this] { RestoreKeywords(); });
  RestoreChoices();
}

void TForm1::RestoreChoices() {
  const QSettings Settings(SettingsFilePath(), QSettings::IniFormat);
  bool IsNumber = false;
  // The depth is read as text and must be a whole number from 0 to 9; anything else keeps the
  // checked button.
  const int Depth = Settings.value(SearchDepthKey).toString().toInt(&IsNumber);
  if (IsNumber && Depth >= 0 && Depth < static_cast<int>(DepthButtonPlaces.size())) {
    DepthButtons()[static_cast<size_t>(Depth)]->setChecked(true);
  }
  const QVariant Site = Settings.value(ChosenSiteKey);
  // Only a byte-array value is taken as the saved site.
  if (Site.typeId() == QMetaType::QByteArray) SiteChosenAtLastClose = Site;
}

void TForm1::SaveChoices() const {
  QSettings Settings(SettingsFilePath(), QSettings::IniFormat);
  Settings.setValue(SearchDepthKey, DepthIndex());
  if (ComboBox1->currentIndex() >= 0) {
    Settings.setValue(ChosenSiteKey, ComboBox1->currentData().toByteArray());
  } else {
    // With no site chosen the saved key is removed, so no earlier site comes back at the next
    // start.
    Settings.remove(ChosenSiteKey);
  }
}

void TForm1::RestoreKeywords() {
  // A keyword file that does not load leaves the boxes as they are.
  if (!Keywords.Load()) return;
  int Line = 0;
  // Box n gets the file's keyword n, in box order.
  for (QLineEdit* Box : KeywordBoxes()) Box->setText(Keywords.Keyword(Line++));
}

void TForm1::FormClose() {
  RunGuarded([this] { Sites.SaveAtClose(); });
  RunGuarded([this] {
    TKeywordFile::TTexts Texts;
    for (int Box = 0; Box < KeywordBoxCount; ++Box) Texts[static_cast<size_t>(Box)] = Keyword(Box);
    Keywords.Save(Texts);
  });
  SaveChoices();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  FormClose();
  // A run in progress ends at once, and the program ends with this window even while the other
  // windows are open.
  SearchRun->Close();
  // quit is queued, so it runs after this close event has been accepted and handled.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  Event->accept();
}

void TForm1::Button3Click() {
  // The window turns idle at once rather than waiting for Ended.
  SearchRun->Stop();
  ShowIdleState();
}

void TForm1::Button2Click() { BringToFront(Form2); }

void TForm1::ListView1DblClick() {
  // Only the caption column of the selected row is read.
  const QModelIndexList Selected =
      ListView1->selectionModel()->selectedRows(static_cast<int>(TResultColumn::Caption));
  if (Selected.isEmpty()) return;
  QString Site = ComboBox1->currentText();
  // The last character of the shown site text is dropped before the caption is added: a shown text
  // ending in / and a caption starting with / give one slash between them.
  Site.chop(1);
  // Only web pages are opened: a caption or site text that makes another kind of address (a
  // local file, another scheme) is not handed to the desktop.
  const QUrl Address(Site + Selected.first().data().toString());
  const QString Scheme = Address.scheme();
  if ((Scheme == QLatin1String("http") || Scheme == QLatin1String("https")) &&
      !QDesktopServices::openUrl(Address)) {
    ShowErrorMessage(
        QStringLiteral("No web browser could be started to open %1").arg(Address.toString()));
  }
}

void TForm1::Button1Click() { SearchRun->Run(); }

void TForm1::ShowQuestion() {
  // The question window is made on first need and kept, so its Dismissed signal is linked to the
  // run once.
  if (!QuestionWindow) {
    QuestionWindow = new TQuestionWindow(SearchRun->Engine().Texts(), this);
    connect(QuestionWindow, &TQuestionWindow::Dismissed, SearchRun.get(),
            &TSearchRun::QuestionDismissed);
  }
  Label4->SetStatus(SearchRun->Engine().Texts().QuestionStatus);
  QuestionWindow->Ask(*WebBrowser1);
}

// Expects ShowQuestion to have made the question window first.
void TForm1::EndQuestion() { QuestionWindow->EndQuestion(); }

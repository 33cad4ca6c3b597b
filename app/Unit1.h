#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "app/StatusLabel.h"
#include "platform/WebBrowser.h"
#include "search/SearchRun.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QRadioButton;
class QTreeView;
class TKeywordFile;
class TQuestionWindow;
class TResultListMenu;
class TResultsModel;
class TRunRecorder;
class TSiteList;
class TVornel;

// The main window: site selector, keyword boxes, search depth, result list and status bar. It is
// the client of the search run behind its Search button: it gives the run its inputs and shows
// what the run reports. Its site selector follows the site list, and its keyword boxes are kept in
// the keyword file.
class TForm1 : public QWidget, private TSearchInputs, private TQuestionView {
  Q_OBJECT

 public:
  // The run takes its pages from Pages when one is given (a test's), from WebBrowser1 otherwise;
  // the question window shows WebBrowser1's page in either case.
  TForm1(TSiteList& SiteList, TKeywordFile& KeywordFile, TPageSource* Pages = nullptr,
         QWidget* Parent = nullptr);
  ~TForm1() override;

  TWebBrowser* WebBrowser1;
  // Where the search run takes its pages from: WebBrowser1, or the source the window was given.
  TPageSource* PageSource;
  std::unique_ptr<TVornel> Vornel1;
  QFrame* Panel1;
  QPushButton* Button1;
  QComboBox* ComboBox1;
  QLineEdit* Edit2;
  QLineEdit* Edit4;
  QLineEdit* Edit3;
  QLineEdit* Edit5;
  QLabel* Label1;
  QLabel* Label2;
  // Under the site selector: how the chosen site is searched ("Searched as a phone in Munich, in
  // German"); empty for the default settings. The whole text is its tool tip.
  QLabel* SettingsLabel;
  QGroupBox* GroupBox2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QFrame* Panel2;
  // The result list, over Results.
  QTreeView* ListView1;
  QFrame* Panel3;
  QFrame* Bevel1;
  QFrame* Bevel2;
  TStatusLabel* Label3;
  QRadioButton* RadioButton6;
  QRadioButton* RadioButton7;
  QRadioButton* RadioButton8;
  QRadioButton* RadioButton9;
  QRadioButton* RadioButton10;
  QPushButton* Button3;
  QPushButton* Button2;
  TStatusLabel* Label4;
  QLabel* Image1;
  QLabel* Image2;

  // The run behind Search, over PageSource and Vornel1.
  std::unique_ptr<TSearchRun> SearchRun;
  // The rows of the latest run, as the run reports them: emptied when a run starts.
  TResultsModel* Results;
  // Where the run shows the search service's question; made when the first question comes.
  TQuestionWindow* QuestionWindow = nullptr;
  // Keeps each run's results in the history; a run it cannot store is shown all the same, with
  // a message box saying why.
  TRunRecorder* RunRecorder;
  // The result list's context menu: Copy, Save as CSV..., History...
  TResultListMenu* ResultListMenu;
  // The latest run's answer for each keyword (found, not in the depth, or could not be checked,
  // as RunRecorder keeps them) is shown in AnswersLabel, beneath the status bar, once the run has
  // ended; the whole text is its tool tip.
  QFrame* Panel4;
  QLabel* AnswersLabel;

  // Search: the whole search run (see TSearchRun); returns when the run has ended. The run empties
  // the result list, shows the busy state, lists its rows and shows its messages in modal boxes,
  // and the idle state at its end. Clicked during a run, it only has one more run begin once that
  // run has ended; once the window is closing it does nothing.
  void Button1Click();
  // The creation: clears NavigationDone (which the search run's page retrieval sets when the
  // browser has completed a navigation) and fills the keyword boxes from "keys.dat". A file of
  // fewer than four lines fills the boxes it has lines for; that failure, and a file that cannot
  // be read, go to the central error report. Then it checks the depth button that was checked at
  // the last close, and chooses the site chosen then once the site list is loaded.
  void FormCreate();
  // The close: writes "sitelist.dat" (unless it could not be read, or was read only in part, at
  // start-up and has not been written since), then "keys.dat" from the boxes (the same way, unless
  // a box was changed). A file that cannot be written goes to the central error report and does
  // not keep the other from being written. Then the chosen site and the depth are kept in the
  // settings file "quillon.ini" for the next start.
  void FormClose();
  // Stop: stops the search run (TSearchRun::Stop) and shows the idle state at once, Search
  // enabled; the run ends at its next test of StopRequested.
  void Button3Click();
  // Edit Sites: shows the Site Manager beside this window and brings it to the front.
  void Button2Click();
  // Double-click on the result list: opens the selected row's page, the site selector's current
  // text without its last character followed by the row's caption as the list shows it (edited
  // or not), in the desktop's web browser
  // when that makes an http or https address; when no web browser can be started, an error box
  // says so with the address. Nothing without a selected row. A run in progress goes on
  // undisturbed.
  void ListView1DblClick();

  // The chosen site of the site selector as the bytes of its entry; empty when none is chosen.
  std::string ChosenSite() const;
  // Shows in SettingsLabel the search settings kept for the chosen site; done whenever the choice
  // changes, and to be done whenever the settings kept change.
  void ShowSearchSettings();

 protected:
  // The close of the window: FormClose, then a run in progress ends at once (TSearchRun::Close)
  // and the program is asked to end, also while the other windows are open.
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();
  void CreateDepthButtons();
  void CreateResultList();
  void SetTabOrder();
  void MoveDepthTabStop();
  void ConnectHandlers();
  void ConnectSearchRun();
  void KeepBusyPictureMoving();

  void ShowAnswers();
  void ShowBusyState();
  void ShowIdleState();
  void ShowPageStatus(const QString& Keyword, int PageIndex);
  std::array<QRadioButton*, 10> DepthButtons() const;
  std::array<QLineEdit*, TSearchInputs::KeywordBoxCount> KeywordBoxes() const;

  // Copies the site list into the site selector; done whenever the list announces a change. The
  // chosen site stays chosen while it is listed, so that an Add or a Delete during a search does
  // not change the site searched; otherwise the first entry is chosen.
  void RefreshSiteChoices();
  void RestoreKeywords();
  void RestoreChoices();
  void SaveChoices() const;

  QString Keyword(int Box) const override;
  int DepthIndex() const override;
  std::string SiteText() const override;
  // The search settings kept for the chosen site, read as the run begins its first page.
  TSearchSettings Settings() const override;

  // The question is shown in QuestionWindow, live from WebBrowser1's page.
  void ShowQuestion() override;
  void EndQuestion() override;

  TSiteList& Sites;
  TKeywordFile& Keywords;
  QMovie* BusyMovie;
  QMovie* IdleMovie;
  // The bytes of the site chosen at the last close; chosen while no other site is.
  QVariant SiteChosenAtLastClose;
};

extern TForm1* Form1;

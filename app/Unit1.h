#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "platform/WebBrowser.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVornel;
struct TResultRow;

// Set by Stop, by a refused input check and by a failed page request; the search run tests it at
// fixed points and ends once it finds it set.
extern bool StopRequested;
// Set when the browser control reports that a navigation has completed.
extern bool NavigationDone;

// The main window: site selector, keyword boxes, search depth, result list and status bar, and
// the rank search run behind its Search button.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  TWebBrowser* WebBrowser1;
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
  QGroupBox* GroupBox2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QFrame* Panel2;
  QTreeWidget* ListView1;
  QFrame* Panel3;
  QFrame* Bevel1;
  QFrame* Bevel2;
  QLabel* Label3;
  QRadioButton* RadioButton6;
  QRadioButton* RadioButton7;
  QRadioButton* RadioButton8;
  QRadioButton* RadioButton9;
  QRadioButton* RadioButton10;
  QPushButton* Button3;
  QPushButton* Button2;
  QLabel* Label4;
  QLabel* Image1;
  QLabel* Image2;

  // How long a page's load, or the reading of its body, may take before the request counts as
  // failed.
  int PageTimeLimitMs = 30'000;

  void Button1Click();
  void FormCreate();
  void WebBrowser1NavigateComplete2(TWebBrowser* Sender, const TNavigationResult& Result);
  void FormClose();
  void Button3Click();
  void Button2Click();
  void ListView1DblClick();

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  struct TFetchedPage;

  void CreateControls();
  void CreateDepthButtons();
  void CreateResultList();
  void SetTabOrder();
  void MoveDepthTabStop();
  void ConnectHandlers();

  void ShowBusyState();
  void ShowIdleState();
  std::array<QRadioButton*, 10> DepthButtons() const;
  int DepthIndex() const;
  std::string SiteText() const;

  void SearchRun();
  bool SearchPage(const QString& Keyword, int PageIndex);
  TFetchedPage FetchResultPage(const QString& Address);
  TFetchedPage ReadResultPage();
  void AppendRow(const TResultRow& Row);

  QMovie* BusyMovie;
  QMovie* IdleMovie;
  // A run is in progress; a Search click meanwhile is kept for when it has ended.
  bool Running = false;
  bool SearchQueued = false;
  // The window has been closed: a run in progress ends at once.
  bool Closing = false;
  // How the last navigation that completed ended.
  TNavigationResult LastNavigation;
};

extern TForm1* Form1;

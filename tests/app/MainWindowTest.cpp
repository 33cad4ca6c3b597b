// The main window as laid out, its states, and the result list's editing and double-click.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "google/GoogleRules.h"
#include "google/SearchHost.h"
#include "history/HistoryStore.h"
#include "platform/WebBrowser.h"
#include "search/ResultsModel.h"
#include "sites/SiteSettings.h"
#include "sites/Unit2.h"
#include "tests/support/OpenedAddresses.h"
#include "tests/support/WindowFixture.h"

namespace {

class MainWindowTest : public WindowFixture {
 protected:
  // Adds a row of Caption to the result list; answers its number.
  static int AddRow(const QString& Caption) {
    Form1->Results->Append({Caption.toUtf8(), "cats", 1, 1});
    return Form1->Results->rowCount() - 1;
  }
  static QModelIndex Cell(int Row, int Column) { return Form1->Results->index(Row, Column); }
};

struct PlaceCase {
  QWidget* Control;
  QRect Geometry;
  const char* Caption;
};

TEST_F(MainWindowTest, ControlsStandWhereTheWindowPutsThem) {
  StartProgram();
  const PlaceCase Cases[] = {
      {Form1->Panel1, {0, 0, 657, 145}, ""},
      {Form1->Label1, {16, 12, 56, 13}, "Web Site:"},
      {Form1->ComboBox1, {80, 8, 321, 21}, ""},
      {Form1->Button2, {408, 6, 75, 25}, "Edit Sites"},
      {Form1->Button1, {488, 6, 75, 25}, "Search"},
      {Form1->Button3, {568, 6, 75, 25}, "Stop"},
      {Form1->SettingsLabel, {80, 32, 561, 13}, ""},
      {Form1->Label2, {16, 48, 152, 13}, "Keywords and Keyphrases"},
      {Form1->Edit2, {24, 64, 129, 21}, ""},
      {Form1->Edit3, {168, 64, 129, 21}, ""},
      {Form1->Edit4, {312, 64, 129, 21}, ""},
      {Form1->Edit5, {456, 64, 129, 21}, ""},
      {Form1->Image1, {600, 48, 40, 40}, ""},
      {Form1->Image2, {600, 48, 41, 41}, ""},
      {Form1->GroupBox2, {16, 92, 617, 41}, ""},
      {Form1->RadioButton1, {16, 20, 65, 17}, "First 10"},
      {Form1->RadioButton2, {108, 20, 33, 17}, "20"},
      {Form1->RadioButton9, {500, 20, 33, 17}, "90"},
      {Form1->RadioButton10, {556, 20, 45, 17}, "100"},
      {Form1->Panel2, {0, 152, 657, 233}, ""},
      {Form1->ListView1, {8, 8, 641, 217}, ""},
      {Form1->Panel3, {0, 392, 657, 33}, ""},
      {Form1->Bevel2, {8, 8, 417, 18}, ""},
      {Form1->Bevel1, {432, 8, 217, 18}, ""},
      {Form1->Panel4, {0, 432, 657, 25}, ""},
      {Form1->AnswersLabel, {8, 4, 641, 17}, ""},
      {Form1->WebBrowser1, {0, 472, 657, 41}, ""},
  };
  for (const PlaceCase& Case : Cases) {
    const QWidget* Control = Case.Control;
    EXPECT_EQ(Control->geometry(), Case.Geometry) << Control->metaObject()->className();
    if (auto* Button = qobject_cast<const QAbstractButton*>(Control)) {
      EXPECT_EQ(Button->text(), QString::fromUtf8(Case.Caption));
    }
    if (auto* Label = qobject_cast<const QLabel*>(Control); Label && *Case.Caption) {
      EXPECT_EQ(Label->text(), QString::fromUtf8(Case.Caption));
    }
  }
  EXPECT_EQ(Form1->GroupBox2->title(), QStringLiteral("Search Depth"));
  EXPECT_EQ(Form1->size(), QSize(657, 458));
  EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
  EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Quillon"));
  EXPECT_EQ(Form1->Edit2->font().pixelSize(), 11);
  EXPECT_EQ(Form1->Label3->pos(), QPoint(16, 10));
  EXPECT_EQ(Form1->Label4->pos(), QPoint(440, 10));
}

TEST_F(MainWindowTest, StartsIdleWithTheRightStatusFieldWaiting) {
  StartProgram();
  EXPECT_TRUE(Form1->Button1->isEnabled());
  EXPECT_FALSE(Form1->Button3->isEnabled());
  EXPECT_TRUE(Form1->Image1->isHidden());
  EXPECT_FALSE(Form1->Image2->isHidden());
  EXPECT_EQ(Form1->Label3->text(), QStringLiteral("Not connected - not doing anything"));
  EXPECT_FALSE(Form1->Label4->isHidden());
  EXPECT_EQ(Form1->Label4->text(), QStringLiteral("Waiting..."));
  EXPECT_TRUE(Form1->RadioButton4->isChecked());
  EXPECT_FALSE(Form1->Button1->isDefault());

  Form1->RadioButton10->click();
  int Checked = 0;
  for (QRadioButton* Button : Form1->GroupBox2->findChildren<QRadioButton*>()) {
    Checked += Button->isChecked();
  }
  EXPECT_EQ(Checked, 1);
  EXPECT_TRUE(Form1->RadioButton10->isChecked());
}

TEST_F(MainWindowTest, EditSitesShowsTheSiteManager) {
  StartProgram();
  Form1->Button2->click();
  Form1->Button2->click();
  EXPECT_TRUE(Form2->isVisible());
}

TEST_F(MainWindowTest, ResultListNeitherSortsNorEditsMoreThanTheCaption) {
  StartProgram();
  QTreeView* List = Form1->ListView1;
  const auto Caption = [List](int Column) {
    return List->model()->headerData(Column, Qt::Horizontal).toString();
  };
  EXPECT_EQ(Caption(0), QStringLiteral("Page Listed"));
  EXPECT_EQ(Caption(3), QStringLiteral("Page"));
  EXPECT_EQ(Caption(4), QStringLiteral("Rank"));
  EXPECT_EQ(List->columnWidth(1), 170);
  EXPECT_EQ(List->columnWidth(4), 60);
  EXPECT_FALSE(List->header()->sectionsClickable());
  AddRow(QStringLiteral("/b"));
  const int Row = AddRow(QStringLiteral("/a"));
  EXPECT_EQ(Row, 1);
  EXPECT_EQ(Rows().value(1).value(0), QStringLiteral("/a"));

  List->setCurrentIndex(Cell(Row, 0));
  List->edit(Cell(Row, 1));
  EXPECT_EQ(List->viewport()->findChild<QLineEdit*>(), nullptr);
  List->edit(Cell(Row, 0));
  auto* Editor = List->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(Editor, nullptr);
  Editor->setText(QStringLiteral("/edited"));
  QTest::keyClick(Editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the edit is committed by a queued call
  EXPECT_EQ(Cell(Row, 0).data().toString(), QStringLiteral("/edited"));
}

TEST_F(MainWindowTest, DoubleClickOpensTheChosenSiteWithTheSelectedRowsCaption) {
  StartProgram("http://site.test/\r\nhttp://www.other.test/dir/\r\n");
  OpenedAddresses Opened;
  const int Row = AddRow(QStringLiteral("/page.html?a=1"));
  AddRow(QStringLiteral("/second.html"));

  Form1->ListView1DblClick();  // no row selected yet
  EXPECT_TRUE(Opened.Addresses.isEmpty());

  DoubleClick(Row);
  Form1->Results->setData(Cell(Row, 0), QStringLiteral("/edited.html"));
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->ListView1DblClick();
  EXPECT_EQ(Opened.Addresses,
            (QList<QUrl>{QUrl(QStringLiteral("http://site.test/page.html?a=1")),
                         QUrl(QStringLiteral("http://www.other.test/dir/edited.html"))}));
}

TEST_F(MainWindowTest, DoubleClickBelowTheRowsOpensTheSelectedRow) {
  StartProgram();
  OpenedAddresses Opened;
  const int Row = AddRow(QStringLiteral("/page.html"));
  Form1->ListView1->setCurrentIndex(Cell(Row, 0));
  QTest::mouseDClick(Form1->ListView1->viewport(), Qt::LeftButton, {}, QPoint(100, 150));
  EXPECT_EQ(Opened.Addresses, QList<QUrl>{QUrl(QStringLiteral("http://site.test/page.html"))});
}

// With no site chosen the caption alone is the address; only a web address is opened.
TEST_F(MainWindowTest, DoubleClickWithoutASiteOpensOnlyWebAddresses) {
  StartProgram("");
  OpenedAddresses Opened;
  DoubleClick(AddRow(QStringLiteral("/etc/passwd")));
  DoubleClick(AddRow(QStringLiteral("file:///etc/passwd")));
  DoubleClick(AddRow(QStringLiteral("http://www.other.test/a.html")));
  EXPECT_EQ(Opened.Addresses, QList<QUrl>{QUrl(QStringLiteral("http://www.other.test/a.html"))});
}

// The chosen site and the search depth come back at the next start, from a settings file beside
// the data files; the data files keep their own contents.
TEST_F(MainWindowTest, RemembersTheChosenSiteAndTheDepthFromOneStartToTheNext) {
  const QByteArray Sites = "http://a.test/\r\nhttp://b.test/\r\nhttp://c.test/\r\n";
  StartProgram(Sites);
  Form1->ComboBox1->setCurrentIndex(1);
  QTest::mouseClick(Form1->RadioButton7, Qt::LeftButton);
  const auto Close = [] {
    EXPECT_TRUE(Form1->close());
    QCoreApplication::processEvents();  // the close's request to quit, where no event loop runs
    DestroyForms();
  };
  Close();
  CreateForms();
  EXPECT_EQ(Form1->ComboBox1->currentText(), QStringLiteral("http://b.test/"));
  EXPECT_TRUE(Form1->RadioButton7->isChecked());
  EXPECT_EQ(DataFile("sitelist.dat"), Sites);
  EXPECT_EQ(DataFile("keys.dat"), QByteArray("\r\n\r\n\r\n\r\n"));
  EXPECT_TRUE(QFile::exists(DataFolder.filePath(QStringLiteral("quillon.ini"))));

  // A remembered site that is no longer listed: the first entry.
  Close();
  QFile SiteList(DataFolder.filePath(QStringLiteral("sitelist.dat")));
  ASSERT_TRUE(SiteList.open(QIODevice::WriteOnly));
  SiteList.write("http://c.test/\r\nhttp://a.test/\r\n");
  SiteList.close();
  CreateForms();
  EXPECT_EQ(Form1->ComboBox1->currentText(), QStringLiteral("http://a.test/"));
  EXPECT_TRUE(Form1->RadioButton7->isChecked());
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// A depth in the settings file that names no depth button leaves the depth of the first start.
TEST_F(MainWindowTest, AnUnknownRememberedDepthGivesTheFirstStartsDepth) {
  for (const char* Depth : {"10", "-1", "four", "3.5"}) {
    QFile Settings(DataFolder.filePath(QStringLiteral("quillon.ini")));
    ASSERT_TRUE(Settings.open(QIODevice::WriteOnly));
    Settings.write(QByteArray("[General]\nSearchDepth=") + Depth + "\n");
    Settings.close();
    StartProgram();
    EXPECT_TRUE(Form1->RadioButton4->isChecked()) << Depth;
    DestroyForms();
  }
}

// While a run waits, the busy picture moves about ten times a second (its frames are stored for
// fifty), and it goes on moving once it has played the thousand rounds that it stores.
TEST_F(MainWindowTest, TheBusyPictureMovesCalmlyForTheWholeRun) {
  UseScriptedPages();
  StartProgram();
  Serve("cats", 0, FakeSearchService::Hanging());
  QMovie* Busy = Form1->Image1->movie();
  ASSERT_NE(Busy, nullptr);
  int LongestFrame = 0;
  bool MovingAfterItsRounds = false;
  AtRequest(1, [&] {
    // The time left to each frame, less what it took to show it: the longest of a few frames.
    QSignalSpy Frames(Busy, &QMovie::frameChanged);
    while (Frames.count() < 5 && Frames.wait(2000)) {
      LongestFrame = std::max(LongestFrame, Busy->nextFrameDelay());
    }
    // All the stored rounds in a moment.
    const int Speed = Busy->speed();
    Busy->setSpeed(1'000'000);
    QSignalSpy Finished(Busy, &QMovie::finished);
    EXPECT_TRUE(Finished.wait(60'000));
    QCoreApplication::processEvents();
    MovingAfterItsRounds = Busy->state() == QMovie::Running;
    Busy->setSpeed(Speed);
    Form1->Button3->click();
  });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Button1Click();

  EXPECT_GE(LongestFrame, 50);
  EXPECT_LE(LongestFrame, 100);
  EXPECT_TRUE(MovingAfterItsRounds);
  EXPECT_NE(Busy->state(), QMovie::Running);  // idle again: the picture rests
}

// The browser control lies below the window, hidden, and never shows a page: a search, and a Stop
// while a page is awaited, leave it without anything to draw, so that the window is never composed
// with a browser picture.
TEST_F(MainWindowTest, TheBrowserControlStaysHiddenAndDrawsNothing) {
  StartProgram();
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, FakeSearchService::Hanging());
  AtRequest(2, [] { Form1->Button3->click(); });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(Rows(), (QList<QStringList>{{"/a.html", "cats", "1", "1"}}));
  EXPECT_TRUE(Form1->WebBrowser1->isHidden());
  EXPECT_TRUE(Form1->WebBrowser1->findChildren<QWidget*>().isEmpty());
}

// Without a web browser to start (the test's platform has none), a double-click says so, with the
// address.
TEST_F(MainWindowTest, DoubleClickWithoutAWebBrowserSaysSoWithTheAddress) {
  StartProgram();
  DoubleClick(AddRow(QStringLiteral("/page.html")));
  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  const CaughtBox& Box = Catcher.Boxes().front();
  EXPECT_EQ(Box.Title, QStringLiteral("Error"));
  EXPECT_EQ(Box.Text,
            QStringLiteral("No web browser could be started to open http://site.test/page.html"));
  EXPECT_EQ(Box.Icon, QMessageBox::Critical);
}

// Tab walks the controls of the top area, reaching only the checked depth button, then the
// result list; the hidden browser control is never reached.
TEST_F(MainWindowTest, TabReachesTheControlsInTheirOrder) {
  StartProgram();
  QApplication::setActiveWindow(Form1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  const auto TabRound = [] {
    Form1->ComboBox1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> Reached;
    for (int Step = 0; Step < 20 && (Reached.isEmpty() || Reached.last() != Form1->ComboBox1);
         ++Step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Reached << QApplication::focusWidget();
    }
    return Reached;
  };
  const auto Expected = [](QWidget* DepthButton) {
    return QList<QWidget*>{Form1->Button1, Form1->Edit2,     Form1->Edit3,
                           Form1->Edit4,   Form1->Edit5,     DepthButton,
                           Form1->Button2, Form1->ListView1, Form1->ComboBox1};
  };
  EXPECT_EQ(TabRound(), Expected(Form1->RadioButton4));
  // The arrow keys still move within the group.
  Form1->RadioButton4->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Form1->RadioButton4, Qt::Key_Right);
  EXPECT_TRUE(Form1->RadioButton5->isChecked());
  Form1->RadioButton10->setChecked(true);
  EXPECT_EQ(TabRound(), Expected(Form1->RadioButton10));
}

// A run searches with the settings kept for the site chosen when it starts: the query address
// carries them, and the run tells them.
TEST_F(MainWindowTest, SearchUsesTheChosenSitesSettings) {
  const TSearchSettings InMunich{TSearchSettings::TDevice::Desktop, "DE", "de",
                                 "Munich,Bavaria,Germany"};
  ASSERT_TRUE(SetSiteSettings("http://b.test/", InMunich));
  StartProgram("http://a.test/\r\nhttp://b.test/\r\n");
  const QString Address = QueryAddress(QStringLiteral("cats"), 0, InMunich);
  const QByteArray PlaceTarget =
      Address.mid(Address.indexOf(SearchHost) + SearchHost.size()).toLatin1();
  ASSERT_NE(PlaceTarget, Target("cats", 0));
  FakeResponse Page;
  Page.Body = FakeSearchService::ResultPage({"http://b.test/munich"});
  Service.SetResponse(PlaceTarget, Page);
  Page.Body = FakeSearchService::ResultPage({"http://x.test/", "http://a.test/"});
  Service.SetResponse(Target("cats", 0), Page);
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);

  Form1->ComboBox1->setCurrentIndex(1);
  Form1->Button1Click();
  EXPECT_EQ(Service.SearchTargets(), QList<QByteArray>{PlaceTarget});
  EXPECT_EQ(Form1->SearchRun->Settings(), InMunich);
  EXPECT_EQ(Ranks(), QStringList{"1"});

  Form1->ComboBox1->setCurrentIndex(0);
  Form1->Button1Click();
  EXPECT_EQ(Service.SearchTargets(), (QList<QByteArray>{PlaceTarget, Target("cats", 0)}));
  EXPECT_EQ(Form1->SearchRun->Settings(), TSearchSettings());
  EXPECT_EQ(Ranks(), QStringList{"2"});
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// A phone's run through the window: the browser asks as a phone and sees a phone's screen,
// Google's phone layout is read, its ads are no organic results, and the history keeps the run
// as a phone's.
TEST_F(MainWindowTest, APhoneSearchIsAPhonesFromRequestToHistory) {
  const TSearchSettings Phone{TSearchSettings::TDevice::Phone, {}, {}, {}};
  ASSERT_TRUE(SetSiteSettings("http://site.test/", Phone));
  StartProgram();
  EXPECT_EQ(Form1->SettingsLabel->text(), QStringLiteral("Searched as a phone"));
  Serve("cats", 0,
        FakeSearchService::ResultResponse(
            {{"http://other.test/", {}}, {"http://site.test/a.html", {}}},
            {"http://site.test/offer"}));
  Serve(
      "cats", 1,
      FakeSearchService::ResultResponse(
          {{"http://site.test/b.html", {"http://site.test/b/more.html"}}, {"http://x.test/", {}}}));
  SearchTwoPages();

  ASSERT_EQ(Service.RequestHeaders().size(), Service.RequestLines().size());
  for (const QHash<QByteArray, QByteArray>& Headers : Service.RequestHeaders()) {
    EXPECT_EQ(Headers.value("sec-ch-ua-mobile"), "?1");
    EXPECT_TRUE(Headers.value("user-agent").contains("Android"))
        << Headers.value("user-agent").data();
    EXPECT_TRUE(Headers.value("user-agent").contains(" Mobile "))
        << Headers.value("user-agent").data();
  }
  // Each page reports its viewport from its script, which the run does not wait for.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Service.Viewports().size() >= 2; }, 10'000));
  ASSERT_EQ(Service.Viewports().size(), 2);
  for (const FakeViewport& Seen : Service.Viewports()) {
    EXPECT_EQ(Seen.Width, 412);
    EXPECT_DOUBLE_EQ(Seen.Ratio, 2.625);
    EXPECT_GT(Seen.TouchPoints, 0);
    EXPECT_TRUE(Seen.Mobile);
  }
  EXPECT_EQ(Rows(), (QList<QStringList>{{"/offer", "cats", "1", "1"},
                                        {"/a.html", "cats", "3", "1"},
                                        {"/b.html", "cats", "11", "2"},
                                        {"/b/more.html", "cats", "12", "2"}}));
  EXPECT_EQ(Ranks(), (QStringList{"", "2", "3", ""}));
  const std::vector<THistoryRunSummary> Runs =
      THistoryStore(DataPath("history.sqlite")).Ranks("http://site.test/", "cats").Value().Runs;
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].Settings, Phone);
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// The settings are those of the site searched: a site chosen while the run waits for another
// Quillon search to let go of the browser folder is searched with its own settings.
TEST_F(MainWindowTest, ASiteChosenWhileTheBrowserIsAwaitedIsSearchedWithItsSettings) {
  ASSERT_TRUE(SetSiteSettings("http://a.test/", {TSearchSettings::TDevice::Phone, "DE", {}, {}}));
  StartProgram("http://a.test/\r\nhttp://b.test/\r\n");
  Serve("cats", 0, {"http://b.test/x.html"});
  TWebBrowser Other;
  ASSERT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
  QTimer::singleShot(500, [&Other] {
    Form1->ComboBox1->setCurrentIndex(1);
    Other.Close();
  });
  Form1->ComboBox1->setCurrentIndex(0);
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(Service.SearchTargets(), QList<QByteArray>{Target("cats", 0)});
  EXPECT_EQ(Service.RequestHeaders().value(0).value("sec-ch-ua-mobile"), "?0");
  EXPECT_EQ(Form1->SearchRun->Settings(), TSearchSettings());
  EXPECT_EQ(Ranks(), QStringList{"1"});
}

}  // namespace

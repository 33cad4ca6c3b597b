// The search service's questions before its results (its consent page, its check for unusual
// traffic), answered by the user in the "Google asks first" window while the run waits: the
// window shows the browser's page live and gives it the user's clicks and keys.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/Forms.h"
#include "app/QuestionWindow.h"
#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "platform/PageView.h"
#include "search/PageState.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/WindowFixture.h"

namespace {

class QuestionTest : public WindowFixture {
 protected:
  void TearDown() override {
    QuestionWatch.stop();
    WindowFixture::TearDown();
  }

  // Calls Action each time the question window has come up, once per showing.
  void AtQuestion(std::function<void(TQuestionWindow*)> Action) {
    QuestionWatch.setInterval(20);
    QObject::connect(&QuestionWatch, &QTimer::timeout, [this, Action] {
      TQuestionWindow* Window = Form1 ? Form1->QuestionWindow : nullptr;
      const bool Shown = Window && Window->isVisible();
      if (Shown && !WasShown) {
        ++Showings;
        Action(Window);
      }
      WasShown = Shown;
    });
    QuestionWatch.start();
  }

  // Waits until the window shows the question's page as the browser drew it.
  static void AwaitPicture(TQuestionWindow* Window) {
    ASSERT_TRUE(QTest::qWaitFor([Window] { return !Window->View->Picture().isNull(); }, 20'000));
  }

  // Clicks the page where the user sees it, at the height Height (0 to 1) of the view: the
  // service's question pages are filled by their controls.
  static void ClickAt(TQuestionWindow* Window, double Height) {
    AwaitPicture(Window);
    TPageView* View = Window->View;
    QTest::mouseClick(View, Qt::LeftButton, {},
                      QPoint(View->width() / 2, static_cast<int>(View->height() * Height)));
  }

  // The address of the page that the question window shows.
  static QString PathShown() { return Form1->WebBrowser1->Address().path(); }

  // The service asks for its traffic check from the search request Count on.
  void CheckTrafficFrom(int Count) {
    QObject::connect(&Service, &FakeSearchService::RequestReceived, &Service, [this, Count] {
      if (Service.SearchTargets().size() == Count) Service.CheckTraffic(true);
    });
  }

  void ServeCats() {
    Serve("cats", 0, {"http://other.test/", "https://site.test/first.html"});
    Serve("cats", 1, {"http://site.test/second.html"});
  }

  const QList<QStringList> CatsRows{{"/first.html", "cats", "2", "1"},
                                    {"/second.html", "cats", "11", "2"}};
  QTimer QuestionWatch;
  bool WasShown = false;
  int Showings = 0;
};

TEST_F(QuestionTest, ConsentIsAnsweredOnceInTheWindowAndLastsForLaterSearchesAndStarts) {
  StartProgram();
  ServeCats();
  Service.AskForConsent(true);
  QString Title, Prompt, ShownPath;
  QSize Size;
  AtQuestion([&](TQuestionWindow* Window) {
    Title = Window->windowTitle();
    Prompt = Window->Prompt->text();
    Size = Window->size();
    ShownPath = PathShown();
    ClickAt(Window, 0.5);
  });
  SearchTwoPages();

  EXPECT_EQ(Showings, 1);
  EXPECT_EQ(Title, QStringLiteral("Google asks first"));
  EXPECT_EQ(Prompt, QStringLiteral("Google wants an answer before it shows results. Answer it "
                                   "here and the search goes on."));
  EXPECT_GE(Size.width(), 800);
  EXPECT_GE(Size.height(), 600);
  EXPECT_EQ(ShownPath, QStringLiteral("/consent"));
  EXPECT_FALSE(Form1->QuestionWindow->isVisible());
  // The question's page is never read as results; the answered search is the page asked for.
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 0), Target("cats", 1)}));
  EXPECT_EQ(Rows(), CatsRows);
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();

  // The next search, and a search after a restart, go straight to the results.
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();
  EXPECT_EQ(Service.SearchTargets().size(), 4);
  EXPECT_EQ(Rows(), CatsRows.mid(0, 1));
  DestroyForms();
  CreateForms();
  Form1->show();
  SearchTwoPages();
  EXPECT_EQ(Showings, 1);
  EXPECT_EQ(Service.SearchTargets().size(), 6);
  EXPECT_EQ(Rows(), CatsRows);
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// The browser keeps the consent as it closes, also when the window is closed as soon as the
// search has ended, while the browser is still closing: the program's end waits for it, and the
// next start searches straight away.
TEST_F(QuestionTest, ConsentLastsThroughAWindowClosedAsTheSearchEnds) {
  StartProgram();
  ServeCats();
  Service.AskForConsent(true);
  AtQuestion([](TQuestionWindow* Window) { ClickAt(Window, 0.5); });
  SearchTwoPages();
  EXPECT_EQ(Rows(), CatsRows);
  DestroyForms();

  CreateForms();
  Form1->show();
  SearchTwoPages();
  EXPECT_EQ(Showings, 1);
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 0), Target("cats", 1),
                               Target("cats", 0), Target("cats", 1)}));
  EXPECT_EQ(Rows(), CatsRows);
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// A search stopped at the consent page tells that the service asked for consent there, and is
// kept in the history with that page. The question's window takes the page's proportions, so
// that the page fills it.
TEST_F(QuestionTest, ASearchStoppedAtTheConsentPageSaysSoAndIsKept) {
  StartProgram();
  ServeCats();
  Service.AskForConsent(true);
  QSizeF ViewSize, PictureSize;
  AtQuestion([&](TQuestionWindow* Window) {
    AwaitPicture(Window);
    const QSizeF Picture = Window->View->Picture().size();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const QSizeF View = Window->View->size();
      return qAbs(View.height() * Picture.width() / Picture.height() - View.width()) < 8;
    }));
    ViewSize = Window->View->size();
    PictureSize = Picture;
    Window->StopButton->click();
  });
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  SearchTwoPages();

  EXPECT_EQ(Showings, 1);
  ASSERT_FALSE(PictureSize.isEmpty());
  EXPECT_NEAR(ViewSize.width() / ViewSize.height(), PictureSize.width() / PictureSize.height(),
              0.02);
  EXPECT_EQ(Form1->AnswersLabel->toolTip(),
            QStringLiteral("cats: could not be checked (page 1: its consent page; page 2: not "
                           "read)"));
  ASSERT_EQ(Stored.size(), 1);
  const THistoryRun& Run = Form1->RunRecorder->LatestRun();
  EXPECT_EQ(Run.Ending, TRunEnding::Stopped);
  ASSERT_EQ(Run.Pages.size(), 1u);
  EXPECT_EQ(Run.Pages[0].State, PageStateName(TPageState::Consent));
  ASSERT_TRUE(Run.Pages[0].Evidence);
  EXPECT_TRUE(Run.Pages[0].Evidence->Html.contains("Before you continue"));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();
}

TEST_F(QuestionTest, TrafficCheckIsAnsweredInTheWindowAndTheRunGoesOn) {
  StartProgram();
  ServeCats();
  CheckTrafficFrom(2);
  QString ShownPath;
  AtQuestion([&](TQuestionWindow* Window) {
    ShownPath = PathShown();
    // The user clicks into the form's field, types the answer and sends it with Enter.
    ClickAt(Window, 0.25);
    QTest::keyClicks(Window->View, QStringLiteral("ok"));
    QTest::keyClick(Window->View, Qt::Key_Return);
  });
  SearchTwoPages();

  EXPECT_EQ(Showings, 1);
  EXPECT_EQ(ShownPath, QStringLiteral("/search"));
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 1), Target("cats", 1)}));
  EXPECT_EQ(Rows(), CatsRows);
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();
  // The answer is what the user typed.
  const QList<QByteArray> Lines = Service.RequestLines();
  EXPECT_TRUE(std::any_of(Lines.cbegin(), Lines.cend(), [](const QByteArray& Line) {
    return Line.startsWith("GET /sorry/answer?") && Line.contains("&answer=ok ");
  })) << Lines.join('\n').toStdString();
}

// Each way of giving up the question ends the run as Stop does: the rows found stay, no message.
// The question's page is the page the run met there, kept with the run; a close of the main
// window reads nothing more.
struct GiveUpCase : coretest::TNamedCase {
  std::function<void(TQuestionWindow*)> GiveUp;
  bool MainWindowCloses;
};

class QuestionGivenUpTest : public QuestionTest,
                            public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(QuestionGivenUpTest, EndsTheRunKeepingTheRows) {
  StartProgram();
  ServeCats();
  CheckTrafficFrom(2);
  AtQuestion(GetParam().GiveUp);
  SearchTwoPages();

  EXPECT_EQ(Showings, 1);
  EXPECT_FALSE(Form1->QuestionWindow->isVisible());
  EXPECT_EQ(Service.SearchTargets(), (QList<QByteArray>{Target("cats", 0), Target("cats", 1)}));
  EXPECT_EQ(Rows(), CatsRows.mid(0, 1));
  EXPECT_TRUE(Catcher.Boxes().empty());
  EXPECT_EQ(Form1->isHidden(), GetParam().MainWindowCloses);
  const std::vector<THistoryPage>& Pages = Form1->RunRecorder->LatestRun().Pages;
  ASSERT_EQ(Pages.size(), GetParam().MainWindowCloses ? 1u : 2u);
  if (GetParam().MainWindowCloses) return;
  EXPECT_EQ(Pages.back().State, PageStateName(TPageState::RobotCheck));
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionGivenUpTest,
    ::testing::Values(
        GiveUpCase{"Stop", [](TQuestionWindow*) { Form1->Button3->click(); }, false},
        GiveUpCase{"QuestionWindowsStop",
                   [](TQuestionWindow* Window) { Window->StopButton->click(); }, false},
        GiveUpCase{"QuestionWindowClosed", [](TQuestionWindow* Window) { Window->close(); }, false},
        GiveUpCase{"Escape",
                   [](TQuestionWindow* Window) { QTest::keyClick(Window->View, Qt::Key_Escape); },
                   false},
        GiveUpCase{"MainWindowClosed", [](TQuestionWindow*) { Form1->close(); }, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

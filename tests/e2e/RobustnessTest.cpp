// The search run under a page of many megabytes, after many loads given up at the time limit (in
// the browser, against the fake service), and with the site list changed in the Site Manager while
// the run waits for a page (with a scripted page source).
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "sites/SiteListBox.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/WindowFixture.h"

namespace {

class RobustnessTest : public WindowFixture {
 protected:
  // Runs a search for "cats" over the first two result pages.
  static void SearchTwoPages() {
    QTest::keyClicks(Form1->Edit2, "cats");
    Form1->RadioButton2->setChecked(true);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  }
};

TEST_F(RobustnessTest, APageOfTwentyMegabytesYieldsItsRowsAndTheRunGoesOn) {
  StartProgram();
  FakeResponse Large;
  Large.Body = FakeSearchService::LargePage(
      20, {"http://a.test/", "http://site.test/early.html", "http://b.test/", "http://c.test/",
           "http://site.test/late.html"});
  Serve("cats", 0, Large);
  Serve("cats", 1, {"http://site.test/next.html"});
  SearchTwoPages();

  EXPECT_EQ(Rows(), (QList<QStringList>{{"/early.html", "cats", "2", "1"},
                                        {"/late.html", "cats", "5", "1"},
                                        {"/next.html", "cats", "11", "2"}}));
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();
}

// The browser keeps only a few connections to one service: loads given up at the time limit must
// not hold them, or a later search would wait for a connection and fail.
TEST_F(RobustnessTest, SearchesGivenUpAtTheTimeLimitLeaveTheNextSearchWorking) {
  StartProgram();
  Serve("cats", 0, FakeSearchService::Hanging());
  Form1->SearchRun->PageTimeLimitMs = 300;
  QTest::keyClicks(Form1->Edit2, "cats");
  Form1->RadioButton1->setChecked(true);
  constexpr int GivenUp = 8;  // more than the browser's connections to one host
  for (int Run = 0; Run < GivenUp; ++Run) QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  ASSERT_EQ(Catcher.Boxes().size(), size_t{GivenUp});

  Form1->SearchRun->PageTimeLimitMs = 30'000;
  Serve("cats", 0, {"http://site.test/found.html"});
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);

  EXPECT_EQ(Catcher.Boxes().size(), size_t{GivenUp});
  EXPECT_EQ(Service.SearchTargets().size(), GivenUp + 1);
  EXPECT_EQ(Rows(), (QList<QStringList>{{"/found.html", "cats", "1", "1"}}));
  ExpectIdle();
}

// A change of the site list while the run waits for its second page: the site selector keeps the
// chosen site while it is listed, and moves to the list's first entry once it is gone, and the
// list is written at once; the run keeps the site it started with, whatever is chosen, added or
// deleted meanwhile, and is kept in the history as that site's.
struct SiteChangeCase : coretest::TNamedCase {
  QByteArray SiteList;
  int Chosen;  // the site selector's entry when the search starts
  void (*Change)();
  QString SiteAfter;
  QByteArray FileAfter;
  QList<QStringList> Rows;
};

void AddSite(const char* Address) {
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  QTest::keyClicks(Form3->Edit1, Address);
  QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
}

void AddSiteC() { AddSite("http://c.test/"); }

void AddSiteBeforeTheOthers() { AddSite("http://0.test/"); }

void DeleteFirstSite() {
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  Form2->ListBox1->setCurrentRow(0);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
}

void ChooseTheFirstSiteByHand() { QTest::keyClick(Form1->ComboBox1, Qt::Key_Home); }

class SiteChangeDuringAWaitTest : public RobustnessTest,
                                  public ::testing::WithParamInterface<SiteChangeCase> {};

TEST_P(SiteChangeDuringAWaitTest, TheRunKeepsTheSiteItStartedWith) {
  UseScriptedPages();
  StartProgram(GetParam().SiteList);
  Form1->ComboBox1->setCurrentIndex(GetParam().Chosen);
  const QString SiteAtStart = Form1->ComboBox1->currentText();
  Serve("cats", 0, {"http://a.test/one.html", "http://b.test/one.html"});
  FakeResponse Slow;
  Slow.Body = FakeSearchService::ResultPage({"http://b.test/two.html", "http://a.test/two.html"});
  Slow.DelayMs = 300;  // a slow page: the change is made while the run waits for it
  Serve("cats", 1, Slow);
  QString SiteAtChange;
  AtRequest(2, [&] {
    GetParam().Change();
    SiteAtChange = Form1->ComboBox1->currentText();
  });
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  SearchTwoPages();

  EXPECT_EQ(SiteAtChange, GetParam().SiteAfter);
  EXPECT_EQ(DataFile("sitelist.dat"), GetParam().FileAfter);
  EXPECT_EQ(Rows(), GetParam().Rows);
  EXPECT_EQ(SearchTargets().size(), 2);
  EXPECT_TRUE(Catcher.Boxes().empty());
  EXPECT_EQ(Stored.size(), 1);
  EXPECT_EQ(Form1->RunRecorder->LatestRun().SiteText, SiteAtStart.toUtf8());
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SiteChangeDuringAWaitTest,
    ::testing::Values(
        SiteChangeCase{"AddAfterTheChosenSite",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       1,
                       AddSiteC,
                       "http://b.test/",
                       "http://a.test/\r\nhttp://b.test/\r\nhttp://c.test/\r\n",
                       {{"/one.html", "cats", "2", "1"}, {"/two.html", "cats", "11", "2"}}},
        SiteChangeCase{"AddBeforeTheChosenSite",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       1,
                       AddSiteBeforeTheOthers,
                       "http://b.test/",
                       "http://0.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n",
                       {{"/one.html", "cats", "2", "1"}, {"/two.html", "cats", "11", "2"}}},
        SiteChangeCase{"DeleteAnotherSite",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       1,
                       DeleteFirstSite,
                       "http://b.test/",
                       "http://b.test/\r\n",
                       {{"/one.html", "cats", "2", "1"}, {"/two.html", "cats", "11", "2"}}},
        SiteChangeCase{"DeleteTheChosenSite",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       0,
                       DeleteFirstSite,
                       "http://b.test/",
                       "http://b.test/\r\n",
                       {{"/one.html", "cats", "1", "1"}, {"/two.html", "cats", "12", "2"}}},
        SiteChangeCase{"DeleteTheOnlySite",
                       "http://a.test/\r\n",
                       0,
                       DeleteFirstSite,
                       "",
                       "",
                       {{"/one.html", "cats", "1", "1"}, {"/two.html", "cats", "12", "2"}}},
        SiteChangeCase{"ChooseAnotherSiteByHand",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       1,
                       ChooseTheFirstSiteByHand,
                       "http://a.test/",
                       "http://a.test/\r\nhttp://b.test/\r\n",
                       {{"/one.html", "cats", "2", "1"}, {"/two.html", "cats", "11", "2"}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

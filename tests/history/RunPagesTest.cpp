#include <QRect>

#include "history/HistoryStore.h"
#include "history/RunPages.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

const QByteArray Site = "http://site.test/";

// A page of Keyword with one organic result and, unless Kept is false, its evidence.
THistoryPage MakePage(const QByteArray& Keyword, int Page, const QByteArray& Address,
                      bool Kept = true) {
  THistoryPage Made{Keyword, Page, QStringLiteral("results"), {{Page, Address, "T", false}}};
  if (Kept) Made.Evidence = THistoryEvidence{"<body>" + Address + "</body>", "jpeg", {}};
  return Made;
}

// A run of Site on a day, with a page for each keyword that holds Address.
THistoryRun RunWithPages(int DayOfMarch, const QList<QByteArray>& Keywords,
                         const QByteArray& Address, const QByteArray& RunSite = Site) {
  THistoryRun Run = MakeRun(RunSite, Keywords, Day(DayOfMarch), {});
  for (const QByteArray& Keyword : Keywords) Run.Pages.push_back(MakePage(Keyword, 1, Address));
  return Run;
}

// Which pages of the stored run Id still hold their evidence, by keyword.
QList<QByteArray> KeptPages(const THistoryStore& Store, qint64 Id) {
  const std::optional<THistoryRun> Run = Store.Run(Id).Value();
  QList<QByteArray> Kept;
  if (!Run) return Kept;
  for (const THistoryPage& Page : Run->Pages)
    if (Page.Evidence) Kept << Page.Keyword;
  return Kept;
}

// Only the latest runs of each site and keyword keep their pages; the results stay with all.
TEST_F(HistoryTest, StoringARunDropsThePagesOfTheOlderRunsOfItsSiteAndKeywords) {
  THistoryStore Store;
  Store.SetEvidenceRuns(2);
  const qint64 First = StoreRun(Store, RunWithPages(1, {"cats", "dogs"}, "http://a.test/"));
  const qint64 Other =
      StoreRun(Store, RunWithPages(2, {"cats"}, "http://b.test/", "http://x.test/"));
  const qint64 Second = StoreRun(Store, RunWithPages(3, {"cats"}, "http://c.test/"));
  EXPECT_EQ(KeptPages(Store, First), (QList<QByteArray>{"cats", "dogs"}));
  const qint64 Third = StoreRun(Store, RunWithPages(4, {"cats"}, "http://d.test/"));

  // "cats" of the first run is the third latest on its site; "dogs" is searched in no later run.
  EXPECT_EQ(KeptPages(Store, First), QList<QByteArray>{"dogs"});
  EXPECT_EQ(KeptPages(Store, Second), QList<QByteArray>{"cats"});
  EXPECT_EQ(KeptPages(Store, Third), QList<QByteArray>{"cats"});
  EXPECT_EQ(KeptPages(Store, Other), QList<QByteArray>{"cats"});
  // The pages themselves stay, with their results.
  const THistoryRun Pruned = *Store.Run(First).Value();
  ASSERT_EQ(Pruned.Pages.size(), 2u);
  EXPECT_EQ(Pruned.Pages[0].Results, MakePage("cats", 1, "http://a.test/").Results);

  // None kept: even the run stored keeps no page.
  Store.SetEvidenceRuns(0);
  const qint64 Fourth = StoreRun(Store, RunWithPages(5, {"cats"}, "http://e.test/"));
  EXPECT_EQ(KeptPages(Store, Fourth), QList<QByteArray>{});
  EXPECT_EQ(KeptPages(Store, Third), QList<QByteArray>{});
}

// A page's HTML is kept compressed; what it kept reads back as it was.
TEST_F(HistoryTest, APagesEvidenceReadsBackAsStoredAndItsHtmlIsKeptSmall) {
  const THistoryStore Store;
  THistoryRun Run = MakeRun(Site, {"cats"}, Day(1), {});
  QByteArray Html;
  for (int Line = 0; Line < 20000; ++Line)
    Html += "<div class=g><a href=\"http://x.test/\">x</a></div>\n";
  Run.Pages = {THistoryPage{
      "cats",
      1,
      QStringLiteral("results"),
      {},
      THistoryEvidence{
          Html, QByteArray(5000, '\xd8'), {QRect(10, 20, 300, 40), QRect(0, 0, 1, 1)}}}};
  EXPECT_EQ(Store.Run(StoreRun(Store, Run)).Value(), Run);
  EXPECT_LT(QFileInfo(HistoryPath()).size(), Html.size() / 4);
}

TEST_F(HistoryTest, TheOrganicResultsOfAKeywordAreReadRunByRunWithTheRunsAnswers) {
  const THistoryStore Store;
  THistoryRun First = MakeRun(Site, {"cats", "dogs"}, Day(1), {});
  First.Answers = {QStringLiteral("cats: rank 2, page 1"), QStringLiteral("dogs: x")};
  const THistoryResult A{1, "http://a.test/", QStringLiteral("A"), false};
  const THistoryResult B{2, "http://site.test/b", QStringLiteral("B"), true};
  const THistoryResult C{3, "http://c.test/", QStringLiteral("C"), false};
  First.Pages = {{"cats", 1, QStringLiteral("results"), {A, B}},
                 {"dogs", 1, QStringLiteral("results"), {C}},
                 {"cats", 2, QStringLiteral("results"), {C}}};
  StoreRun(Store, First);
  // A run stored before the results were kept has none, and no answer.
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(2), {}));

  const TSerpHistory Serps = Store.Serps(Site, "cats").Value();
  ASSERT_EQ(Serps.Runs.size(), 2u);
  EXPECT_EQ(Serps.Runs[0].Answer, QStringLiteral("cats: rank 2, page 1"));
  EXPECT_EQ(Serps.Runs[1].Answer, QString());
  EXPECT_EQ(Serps.Results, (std::vector<std::vector<THistoryResult>>{{A, B, C}, {}}));
  EXPECT_EQ(Store.Ranks(Site, "dogs").Value().Runs[0].Answer, QStringLiteral("dogs: x"));
}

struct MarksCase : coretest::TNamedCase {
  QString Text;
  QList<QRect> Marks;
};

class MarksTextTest : public ::testing::TestWithParam<MarksCase> {};

// A damaged text gives the marks it holds whole.
TEST_P(MarksTextTest, ReadsTheMarksItHoldsWhole) {
  EXPECT_EQ(MarksFrom(GetParam().Text), GetParam().Marks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MarksTextTest,
    ::testing::Values(
        MarksCase{{"None"}, "", {}},
        MarksCase{{"Two"}, "1,2,3,4 50,60,70,80", {QRect(1, 2, 3, 4), QRect(50, 60, 70, 80)}},
        MarksCase{{"OneCutShort"}, "1,2,3 5,6,7,8", {QRect(5, 6, 7, 8)}},
        MarksCase{{"OneNotANumber"}, "1,x,3,4 5,6,7,8", {QRect(5, 6, 7, 8)}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MarksText, WritesWhatItReads) {
  const QList<QRect> Marks{QRect(1, 2, 3, 4), QRect(-5, 0, 70, 8)};
  EXPECT_EQ(MarksFrom(MarksText(Marks)), Marks);
}

}  // namespace

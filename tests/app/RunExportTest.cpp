/*
 * Checks the two export routines on one shared three-page run. SerpCsvText turns the organic
 * results of every page into CSV rows that also carry the run's search settings. WriteEvidence
 * writes each kept page's HTML and screenshot as files in a folder, together with a pages.csv
 * index, or returns why that folder could not be made. RunOfThreePages supplies the run, and
 * FileBytes reads the written files back.
 */
#include "app/RunExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/QStringPrinter.h"

namespace {

// Gives "(missing)" when the file cannot be opened, so an absent file fails the comparison with a
// readable value instead of matching an expected empty file.
QByteArray FileBytes(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(missing)");
}

// A run of two keywords: a result page kept whole, a robot check kept without a screenshot, and
// a page whose evidence is gone.
THistoryRun RunOfThreePages() {
  THistoryRun Run;
  Run.SiteText = "http://site.test/";
  Run.Keywords = {"cats", "caf\xc3\xa9"};
  Run.Pages = {
      {"cats",
       1,
       QStringLiteral("results"),
       {{1, "http://a.test/", QStringLiteral("A, \"the\" first"), false},
        {2, "http://site.test/b", QStringLiteral("B"), true}},
       THistoryEvidence{"<body>1</body>", "\xff\xd8one", {QRect(1, 2, 30, 4), QRect(5, 6, 7, 8)}}},
      {"caf\xc3\xa9",
       1,
       QStringLiteral("robot-check"),
       {},
       THistoryEvidence{"<body>2</body>", {}, {}}},
      {"caf\xc3\xa9",
       2,
       QStringLiteral("results"),
       {{1, "http://c.test/", QStringLiteral("C"), false}}},
  };
  return Run;
}

// The robot-check page has no results and so adds no row, while page 2 of the second keyword adds
// one.
TEST(RunExportTest, TheOrganicResultsOfEveryPageAsCsv) {
  THistoryRun Run = RunOfThreePages();
  Run.Settings = {TSearchSettings::TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                  QStringLiteral("Munich,Bavaria,Germany")};
  // Fields holding a comma or quote are quoted with inner quotes doubled, e.g. A, "the" first
  // becomes "A, ""the"" first", and every line ends in CRLF.
  EXPECT_EQ(SerpCsvText(Run),
            "Keyword,Page,Rank,Address,Title,On site,Device,Country,Language,Location\r\n"
            "cats,1,1,http://a.test/,\"A, \"\"the\"\" first\",no,phone,DE,de,"
            "\"Munich,Bavaria,Germany\"\r\n"
            "cats,1,2,http://site.test/b,B,yes,phone,DE,de,\"Munich,Bavaria,Germany\"\r\n"
            "caf\xc3\xa9,2,1,http://c.test/,C,no,phone,DE,de,\"Munich,Bavaria,Germany\"\r\n");
}

TEST(RunExportTest, EachPageKeptIsWrittenAsFilesBesideTheListOfPages) {
  const QTemporaryDir Temporary;
  const QString Folder = Temporary.filePath(QStringLiteral("evidence/of/cats"));
  // None of evidence/of/cats exists yet, so this passing shows WriteEvidence makes the
  // intermediate folders itself; an empty Error() means success.
  ASSERT_EQ(WriteEvidence(RunOfThreePages(), Folder).Error(), QString());

  const QDir Written(Folder);
  // Files are named by the keyword's place in Run.Keywords and the page number. A jpg is written
  // only where the screenshot has bytes, and the third page, which has no evidence, gets no file.
  EXPECT_EQ(Written.entryList(QDir::Files),
            (QStringList{"keyword1-page1.html", "keyword1-page1.jpg", "keyword2-page1.html",
                         "pages.csv"}));
  EXPECT_EQ(FileBytes(Written.filePath("keyword1-page1.html")), "<body>1</body>");
  EXPECT_EQ(FileBytes(Written.filePath("keyword1-page1.jpg")), "\xff\xd8one");
  EXPECT_EQ(FileBytes(Written.filePath("keyword2-page1.html")), "<body>2</body>");
  // Each mark is written as x,y,w,h, and the marks are joined by spaces, so the field is quoted. A
  // page without evidence leaves its HTML, screenshot and marks fields empty but still counts its
  // results.
  EXPECT_EQ(FileBytes(Written.filePath("pages.csv")),
            "Keyword,Page,What it was,Organic results,HTML,Screenshot,Site's results on the "
            "screenshot\r\n"
            "cats,1,results,2,keyword1-page1.html,keyword1-page1.jpg,\"1,2,30,4 5,6,7,8\"\r\n"
            "caf\xc3\xa9,1,robot-check,0,keyword2-page1.html,,\r\n"
            "caf\xc3\xa9,2,results,1,,,\r\n");
}

TEST(RunExportTest, AFolderThatCannotBeMadeIsSaidAndNothingIsWritten) {
  const QTemporaryDir Temporary;
  const QString Blocked = Temporary.filePath(QStringLiteral("blocked"));
  QFile File(Blocked);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.close();
  // A plain file at "blocked" makes "blocked/pages" impossible to create, and the message names
  // both the path and the reason.
  EXPECT_EQ(WriteEvidence(RunOfThreePages(), Blocked + QStringLiteral("/pages")).Error(),
            QStringLiteral("Cannot make the folder \"%1/pages\". Not a directory.").arg(Blocked));
  // The blocking file stays empty, which shows nothing was written into or over it.
  EXPECT_EQ(FileBytes(Blocked), QByteArray());
}

}  // namespace

/*
 * Checks that the four keyword boxes of the main window are filled from keys.dat when the forms
 * are created and written back to it when the window closes. Each test writes the file before
 * CreateForms, because the boxes are filled at creation, then compares the boxes, the reports
 * shown and the file's bytes after FormClose or close.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/sites/SitesFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

const QString KeyFile = QStringLiteral("keys.dat");

// File is written before start-up; Boxes and Reports are what start-up must show; SavedFile is the
// file's bytes after the close.
struct KeyFileCase : coretest::TNamedCase {
  QByteArray File;
  QStringList Boxes;
  QStringList Reports;
  QByteArray SavedFile;
};

class KeyFileTest : public SitesTest, public ::testing::WithParamInterface<KeyFileCase> {};

TEST_P(KeyFileTest, RestoresAtStartAndSavesFourLinesAtClose) {
  const KeyFileCase& Case = GetParam();
  WriteData(KeyFile, Case.File);
  CreateForms();
  EXPECT_EQ(KeywordBoxes(), Case.Boxes);
  ExpectReports(Case.Reports);

  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), Case.SavedFile);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyFileTest,
    ::testing::Values(
        KeyFileCase{
            "Empty", "", {"", "", "", ""}, {"List index out of bounds (0)"}, "\r\n\r\n\r\n\r\n"},
        KeyFileCase{"TwoLines",
                    "one\r\ntwo\r\n",
                    {"one", "two", "", ""},
                    {"List index out of bounds (2)"},
                    "one\r\ntwo\r\n\r\n\r\n"},
        KeyFileCase{"FourLinesWithBlanksAndLfAlone",
                    " one\ntwo \nthree three\n\tfour",
                    {" one", "two ", "three three", "\tfour"},
                    {},
                    " one\r\ntwo \r\nthree three\r\n\tfour\r\n"},
        KeyFileCase{"FourEmptyLines", "\r\n\r\n\r\n\r\n", {"", "", "", ""}, {}, "\r\n\r\n\r\n\r\n"},
        KeyFileCase{"SixLines",
                    "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n",
                    {"a", "b", "c", "d"},
                    {},
                    "a\r\nb\r\nc\r\nd\r\n"},
        KeyFileCase{"BytesThatAreNotUtf8KeptWhileUnedited",
                    "caf\xe9\r\nna\xefve\r\n\r\n\r\n",
                    {QString::fromLocal8Bit("caf\xe9"), QString::fromLocal8Bit("na\xefve"), "", ""},
                    {},
                    "caf\xe9\r\nna\xefve\r\n\r\n\r\n"}),
    [](const ::testing::TestParamInfo<KeyFileCase>& Info) { return std::string(Info.param.Name); });

// A missing file reports nothing, unlike an empty one, which reports index 0.
TEST_F(SitesTest, NoKeyFileLeavesTheBoxesEmptyAndTheCloseCreatesIt) {
  CreateForms();
  EXPECT_EQ(KeywordBoxes(), (QStringList{"", "", "", ""}));
  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), "\r\n\r\n\r\n\r\n");
  ExpectReports({});
}

TEST_F(SitesTest, EditedKeywordsAreSavedAsTyped) {
  WriteData(KeyFile, "caf\xe9\r\nold\r\n\r\n\r\n");
  CreateForms();
  // The edited first box is written as the bytes "\xc3\xa9", no longer the single byte "\xe9" that
  // the file held.
  TypeKeywords({QString::fromUtf8("caf\u00e9"), "new", " typed, never searched ", ""});
  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), "caf\xc3\xa9\r\nnew\r\n typed, never searched \r\n\r\n");
}

// The read failure is reported once; the close neither writes over the file nor reports again.
TEST_F(SitesTest, UnreadableKeyFileIsReportedAndLeftAloneAtClose) {
  BlockData(KeyFile);
  CreateForms();
  ExpectReports({OpenFailure(KeyFile)});
  EXPECT_EQ(KeywordBoxes(), (QStringList{"", "", "", ""}));

  UnblockData(KeyFile, "kept\r\n\r\n\r\n\r\n");
  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), "kept\r\n\r\n\r\n\r\n");
  ExpectReports({OpenFailure(KeyFile)});
}

// Goes through the whole user path: Button2 opens the Site Manager, its BitBtn1 opens the Add
// dialog, and the typed page is cut back to its folder before the site is stored.
TEST_F(SitesTest, NewUserAddsASiteAndFindsTheKeywordsAgainAfterARestart) {
  CreateForms();
  Form1->show();
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  ASSERT_TRUE(Form2->isVisible());
  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  QTest::keyClicks(Form3->Edit1, "http://site.test/dir/page.html");
  QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);

  EXPECT_EQ(SiteListShown(), QStringList{"http://site.test/dir/"});
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://site.test/dir/");
  EXPECT_EQ(ReadData("sitelist.dat"), "http://site.test/dir/\r\n");

  TypeKeywords({"rank", "web site", "", "last"});
  EXPECT_TRUE(Form1->close());
  DestroyForms();
  CreateForms();

  EXPECT_EQ(KeywordBoxes(), (QStringList{"rank", "web site", "", "last"}));
  EXPECT_EQ(SiteChoicesShown(), QStringList{"http://site.test/dir/"});
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://site.test/dir/");
  ExpectReports({});
}

}  // namespace

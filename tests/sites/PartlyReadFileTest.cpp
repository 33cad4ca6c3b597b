// A data file that holds a NUL byte is read only up to it. Such a file is left as it is at close,
// like one that could not be read at all, unless the user changes what it holds; and the user is
// told so once, at start-up.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "sites/SiteListBox.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/sites/SitesFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

const QString SiteFile = QStringLiteral("sitelist.dat");
const QString KeyFile = QStringLiteral("keys.dat");

const char SitesWithNul[] =
    "http://b.test/\r\nhttp://a.test/\r\n\0http://c.test/\r\nhttp://d.test/\r\n";
const char KeysWithNul[] = "one\r\ntwo\r\n\0three\r\nfour\r\n";

QByteArray Bytes(const char* Text, size_t Size) {
  return QByteArray(Text, static_cast<qsizetype>(Size - 1));
}

// Four kilobytes of binary data, with NUL bytes among them.
QByteArray BinaryFile() {
  QByteArray Data(4096, '\0');
  QRandomGenerator Random(7);
  for (char& Byte : Data) Byte = static_cast<char>(Random.bounded(256));
  Data[40] = '\0';
  return Data;
}

class PartlyReadFileTest : public SitesTest {
 protected:
  // The notice for File, read only up to its NUL byte; What is the change that rewrites it.
  QString Note(const QString& File, const char* What) const {
    return QStringLiteral(
               "The file \"%1\" holds a NUL byte, so it was read only up to that byte. Quillon "
               "leaves the file as it is unless you change %2.")
        .arg(DataPath(File), QLatin1String(What));
  }
  // Checks the boxes shown: the central error report's texts, then the one notice.
  void ExpectReportsAndNotice(const QStringList& Reports, const QString& Notice) const {
    const std::vector<CaughtBox>& Boxes = Catcher.Boxes();
    ASSERT_EQ(Boxes.size(), static_cast<size_t>(Reports.size()) + 1);
    for (qsizetype Index = 0; Index < Reports.size(); ++Index) {
      EXPECT_EQ(Boxes[static_cast<size_t>(Index)].Text, Reports[Index]);
    }
    const CaughtBox& Box = Boxes.back();
    EXPECT_EQ(Box.Title, QStringLiteral("Quillon"));
    EXPECT_EQ(Box.Icon, QMessageBox::Warning);
    EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(Box.Text, Notice);
  }
};

// What the user does with the site list before the close.
struct SiteCase : coretest::TNamedCase {
  void (*Change)();
  QByteArray SavedFile;  // empty: the file is left as it was
};

class PartlyReadSiteFileTest : public PartlyReadFileTest,
                               public ::testing::WithParamInterface<SiteCase> {};

TEST_P(PartlyReadSiteFileTest, IsRewrittenOnlyAfterAChangeOfTheList) {
  const QByteArray File = Bytes(SitesWithNul, sizeof SitesWithNul);
  WriteData(SiteFile, File);
  CreateForms();
  EXPECT_EQ(SiteListShown(), (QStringList{"http://a.test/", "http://b.test/"}));
  EXPECT_EQ(SiteChoicesShown(), SiteListShown());
  ExpectReportsAndNotice({}, Note(SiteFile, "the site list"));

  GetParam().Change();
  Form1->FormClose();
  EXPECT_EQ(ReadData(SiteFile), GetParam().SavedFile.isEmpty() ? File : GetParam().SavedFile);
  EXPECT_EQ(Catcher.Boxes().size(), 1u);  // the notice is not shown again
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartlyReadSiteFileTest,
    ::testing::Values(SiteCase{"None", [] {}, ""},
                      SiteCase{"KeywordsTyped", [] { Form1->Edit2->setText("typed"); }, ""},
                      SiteCase{"Add",
                               [] {
                                 Form2->show();
                                 QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
                                 Form3->Edit1->setText("http://e.test/");
                                 QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
                               },
                               "http://a.test/\r\nhttp://b.test/\r\nhttp://e.test/\r\n"},
                      SiteCase{"Delete",
                               [] {
                                 Form2->show();
                                 Form2->ListBox1->setCurrentRow(0);
                                 QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
                               },
                               "http://b.test/\r\n"}),
    [](const ::testing::TestParamInfo<SiteCase>& Info) { return std::string(Info.param.Name); });

TEST_F(PartlyReadFileTest, ABinarySiteFileIsLeftAsItIsAfterAnOpenAndAClose) {
  const QByteArray File = BinaryFile();
  WriteData(SiteFile, File);
  CreateForms();
  Form1->show();
  EXPECT_TRUE(Form1->close());
  EXPECT_EQ(ReadData(SiteFile), File);
  ExpectReportsAndNotice({}, Note(SiteFile, "the site list"));
}

struct KeywordCase : coretest::TNamedCase {
  QStringList Typed;     // what the boxes hold at the close
  QByteArray SavedFile;  // empty: the file is left as it was
};

class PartlyReadKeyFileTest : public PartlyReadFileTest,
                              public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(PartlyReadKeyFileTest, IsRewrittenOnlyAfterAKeywordWasChanged) {
  const QByteArray File = Bytes(KeysWithNul, sizeof KeysWithNul);
  WriteData(KeyFile, File);
  CreateForms();
  EXPECT_EQ(KeywordBoxes(), (QStringList{"one", "two", "", ""}));
  ExpectReportsAndNotice({"List index out of bounds (2)"}, Note(KeyFile, "a keyword"));

  TypeKeywords(GetParam().Typed);
  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), GetParam().SavedFile.isEmpty() ? File : GetParam().SavedFile);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartlyReadKeyFileTest,
    ::testing::Values(
        KeywordCase{"None", {"one", "two", "", ""}, ""},
        KeywordCase{"FirstEdited", {"one more", "two", "", ""}, "one more\r\ntwo\r\n\r\n\r\n"},
        KeywordCase{"EmptyBoxFilled", {"one", "two", "", "four"}, "one\r\ntwo\r\n\r\nfour\r\n"}),
    [](const ::testing::TestParamInfo<KeywordCase>& Info) { return std::string(Info.param.Name); });

TEST_F(PartlyReadFileTest, BothFilesReadInPartAreNamedInOneNotice) {
  WriteData(SiteFile, Bytes(SitesWithNul, sizeof SitesWithNul));
  const char KeysFromNul[] = "\0one\r\ntwo\r\nthree\r\nfour\r\n";
  WriteData(KeyFile, Bytes(KeysFromNul, sizeof KeysFromNul));
  CreateForms();
  ExpectReportsAndNotice({"List index out of bounds (0)"},
                         Note(SiteFile, "the site list") + "\n\n" + Note(KeyFile, "a keyword"));
}

// A keyword longer than its box holds is shown cut to the box, and kept in the file whole unless
// the user changes that box; the user is told once, at start-up.
struct LongKeywordCase : coretest::TNamedCase {
  QLineEdit* (*Box)();  // the box the user changes, or none
  QByteArray SavedFile;
};

class LongKeywordTest : public PartlyReadFileTest,
                        public ::testing::WithParamInterface<LongKeywordCase> {};

const QByteArray LongKeyword(40'000, 'k');
const QByteArray LongKeywordFile = LongKeyword + "\r\nsecond\r\n\r\n\r\n";

TEST_P(LongKeywordTest, IsKeptUnlessItsBoxIsChanged) {
  WriteData(KeyFile, LongKeywordFile);
  CreateForms();
  EXPECT_EQ(KeywordBoxes(), (QStringList{QString(32'767, u'k'), "second", "", ""}));
  ExpectReportsAndNotice(
      {}, QStringLiteral("The file \"%1\" holds a keyword longer than the 32,767 characters a "
                         "keyword box holds, so its box shows only its beginning. Quillon keeps "
                         "the keyword in the file as it is unless you change that box.")
              .arg(DataPath(KeyFile)));

  if (GetParam().Box) {
    Form1->show();
    QTest::keyClick(GetParam().Box(), Qt::Key_End);
    QTest::keyClick(GetParam().Box(), Qt::Key_Backspace);
  }
  EXPECT_TRUE(Form1->close());
  EXPECT_EQ(ReadData(KeyFile), GetParam().SavedFile);
  EXPECT_EQ(Catcher.Boxes().size(), 1u);  // the notice is not shown again
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LongKeywordTest,
    ::testing::Values(LongKeywordCase{"None", nullptr, LongKeywordFile},
                      LongKeywordCase{"AnotherBoxChanged", [] { return Form1->Edit3; },
                                      LongKeyword + "\r\nsecon\r\n\r\n\r\n"},
                      LongKeywordCase{"ItsBoxChanged", [] { return Form1->Edit2; },
                                      QByteArray(32'766, 'k') + "\r\nsecond\r\n\r\n\r\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Long in bytes but not in characters: the box holds it whole, and nobody is told.
TEST_F(PartlyReadFileTest, AKeywordOfManyBytesThatItsBoxHoldsIsNoLongKeyword) {
  const QByteArray File = QByteArray("\xc3\xa9").repeated(20'000) + "\r\n\r\n\r\n\r\n";
  WriteData(KeyFile, File);
  CreateForms();
  EXPECT_EQ(Form1->Edit2->text(), QString(20'000, QChar(0xe9)));
  ExpectReports({});
  EXPECT_TRUE(Form1->close());
  EXPECT_EQ(ReadData(KeyFile), File);
}

// A keyword file that could not be read is kept as well, unless a keyword is typed.
TEST_F(SitesTest, UnreadableKeyFileIsWrittenOnceAKeywordIsTyped) {
  BlockData(KeyFile);
  CreateForms();
  UnblockData(KeyFile, "kept\r\n\r\n\r\n\r\n");
  TypeKeywords({"typed"});
  Form1->FormClose();
  EXPECT_EQ(ReadData(KeyFile), "typed\r\n\r\n\r\n\r\n");
  ExpectReports({OpenFailure(KeyFile)});
}

}  // namespace

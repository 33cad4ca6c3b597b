// The data files as links to files elsewhere, and what interrupted saves left beside them.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Both data files are links into the folder "real": an Add writes the site list's file there and
// the close both files, and the links stay links.
TEST_F(SitesTest, SavesThroughLinksWriteTheFilesTheyLeadTo) {
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir("real"));
  WriteData("real/sites.txt", "http://a.test/\r\n");
  WriteData("real/keys.txt", "one\r\n\r\n\r\n\r\n");
  ASSERT_TRUE(QFile::link("real/sites.txt", DataPath("sitelist.dat")));
  ASSERT_TRUE(QFile::link(DataPath("real/keys.txt"), DataPath("keys.dat")));
  CreateForms();
  EXPECT_EQ(SiteListShown(), QStringList{"http://a.test/"});
  EXPECT_EQ(KeywordBoxes(), (QStringList{"one", "", "", ""}));

  Form2->show();
  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  QTest::keyClicks(Form3->Edit1, "http://b.test/");
  QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(ReadData("real/sites.txt"), "http://a.test/\r\nhttp://b.test/\r\n");

  TypeKeywords({"one", "two"});
  Form1->FormClose();
  EXPECT_TRUE(QFileInfo(DataPath("sitelist.dat")).isSymLink());
  EXPECT_TRUE(QFileInfo(DataPath("keys.dat")).isSymLink());
  EXPECT_EQ(ReadData("real/sites.txt"), "http://a.test/\r\nhttp://b.test/\r\n");
  EXPECT_EQ(ReadData("real/keys.txt"), "one\r\ntwo\r\n\r\n\r\n");
  EXPECT_EQ(QDir(DataPath("real")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"keys.txt", "sites.txt"}));
  ExpectReports({});
}

// A save killed half-way leaves its temporary file; the next start removes it, whether or not the
// data file itself exists, and leaves every other file.
TEST_F(SitesTest, TheStartRemovesWhatInterruptedSavesLeft) {
  const QString Ended = QString::number(coretest::EndedProcess());
  WriteData("sitelist.dat", "http://a.test/\r\n");
  const QStringList Stale{".sitelist.dat." + Ended + ".0.tmp", ".keys.dat." + Ended + ".4.tmp"};
  const QStringList Kept{".sitelist.dat." + QString::number(::getpid()) + ".0.tmp",
                         ".history.db." + Ended + ".0.tmp", "notes.txt"};
  for (const QString& Name : Stale + Kept) WriteData(Name, "half");

  CreateForms();
  for (const QString& Name : Stale) EXPECT_FALSE(DataExists(Name)) << Name.toStdString();
  for (const QString& Name : Kept) EXPECT_TRUE(DataExists(Name)) << Name.toStdString();
  EXPECT_EQ(SiteListShown(), QStringList{"http://a.test/"});
  ExpectReports({});
}

}  // namespace

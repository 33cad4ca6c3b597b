// The site list on its own, without any window: its order, its find, what it announces, and its
// file.
#include <QList>
#include <QObject>
#include <QStringList>

#include "htmlparser/StringList.h"
#include "sites/SiteList.h"
#include "tests/sites/SitesFixture.h"

namespace {

// The name of the list's file, as read by Load and written by Save and SaveAtClose, which the
// checks read back through the fixture.
const QString SiteFile = QStringLiteral("sitelist.dat");

// A site list whose announcements are written down in order.
class SiteListModelTest : public SitesTest {
 protected:
  // Each of the four signals appends one line to Announced, so a test can compare the whole
  // sequence, order included, after clearing it before the step it checks.
  void SetUp() override {
    SitesTest::SetUp();
    QObject::connect(&List, &TSiteList::Inserted,
                     [this](int Index) { Announced << QStringLiteral("Inserted %1").arg(Index); });
    QObject::connect(&List, &TSiteList::Removed,
                     [this](int Index) { Announced << QStringLiteral("Removed %1").arg(Index); });
    QObject::connect(&List, &TSiteList::Reset, [this] { Announced << "Reset"; });
    QObject::connect(&List, &TSiteList::Changed, [this] { Announced << "Changed"; });
  }

  // Copies the entries by index, so the order the list keeps can be compared as a whole.
  QList<QByteArray> Entries() const {
    QList<QByteArray> Bytes;
    for (int Index = 0; Index < List.Count(); ++Index) Bytes << List.Entry(Index);
    return Bytes;
  }

  TSiteList List;
  QStringList Announced;
};

TEST_F(SiteListModelTest, InsertsAtTheSortedPlaceAfterEqualEntriesAndAnnouncesIt) {
  const struct {
    QByteArray Entry;
    int Place;
  } Inserts[] = {
      {"http://b.test/", 0},
      {"", 0},
      {"http://A.test/", 1},  // without regard to case
      {"http://a.test/", 2},  // after the entry equal to it without regard to case
      {"http://c.test/", 4},
      {"http://B.test/", 4},
      {"", 1},                      // the empty text before every other, after its equal
      {"http://caf\xe9.test/", 7},  // bytes that are not UTF-8 are kept as given
  };
  // Each insert must announce its place, then Changed. Traced: b goes to 0, the empty text before
  // it at 0, A between them at 1, a after A at 2, c at the end at 4, B after b at 4, the second
  // empty text after the first at 1.
  for (const auto& Insert : Inserts) {
    Announced.clear();
    List.Insert(Insert.Entry);
    EXPECT_EQ(Announced, (QStringList{QStringLiteral("Inserted %1").arg(Insert.Place), "Changed"}))
        << Insert.Entry.constData();
  }
  EXPECT_EQ(Entries(),
            (QList<QByteArray>{"", "", "http://A.test/", "http://a.test/", "http://b.test/",
                               "http://B.test/", "http://c.test/", "http://caf\xe9.test/"}));

  Announced.clear();
  List.Remove(2);
  EXPECT_EQ(Announced, (QStringList{"Removed 2", "Changed"}));
  EXPECT_EQ(List.Entry(2), "http://a.test/");
}

TEST_F(SiteListModelTest, FindsTheFirstWholeEntryWithoutRegardToCase) {
  for (const char* Entry : {"http://b.test/", "http://a.test/", "http://A.test/"}) {
    List.Insert(Entry);
  }
  const struct {
    const char* Text;
    int Found;
  } Cases[] = {{"http://a.test/", 0}, {"HTTP://A.TEST/", 0}, {"http://B.test/", 2},
               {"http://a.test", -1}, {"a.test/", -1},       {"", -1}};
  // The list is a, A, b. Both spellings of a find 0, the first of the equal entries. A prefix, a
  // suffix or the empty text find nothing (-1).
  for (const auto& Case : Cases) EXPECT_EQ(List.Find(Case.Text), Case.Found) << Case.Text;
}

TEST_F(SiteListModelTest, LoadSortsTheFileAndAnnouncesOneReset) {
  List.Insert("http://old.test/");
  // Its lines are c, a, an empty one between the CRLF and the lone CR, and b with no final break.
  // They replace the entry inserted before.
  WriteData(SiteFile, "http://c.test/\nhttp://a.test/\r\n\rhttp://b.test/");
  Announced.clear();
  List.Load();
  // One Reset covers the whole load, not an Inserted for each line.
  EXPECT_EQ(Announced, (QStringList{"Reset", "Changed"}));
  EXPECT_EQ(Entries(),
            (QList<QByteArray>{"", "http://a.test/", "http://b.test/", "http://c.test/"}));

  List.Save();
  EXPECT_EQ(ReadData(SiteFile), "\r\nhttp://a.test/\r\nhttp://b.test/\r\nhttp://c.test/\r\n");
}

TEST_F(SiteListModelTest, WithoutAFileLoadChangesAndAnnouncesNothing) {
  List.Insert("http://kept.test/");
  Announced.clear();
  // With no file, the entry inserted before stays, nothing is announced and no file is made.
  List.Load();
  EXPECT_TRUE(Announced.isEmpty());
  EXPECT_EQ(Entries(), QList<QByteArray>{"http://kept.test/"});
  EXPECT_FALSE(DataExists(SiteFile));
}

TEST_F(SiteListModelTest, AFileThatCouldNotBeReadIsKeptAtCloseUntilTheListIsSaved) {
  BlockData(SiteFile);
  EXPECT_THROW(List.Load(), EFOpenError);
  EXPECT_TRUE(Announced.isEmpty());
  UnblockData(SiteFile, "http://kept.test/\r\n");

  // The list never read the file, so SaveAtClose leaves what the file now holds.
  List.SaveAtClose();
  EXPECT_EQ(ReadData(SiteFile), "http://kept.test/\r\n");

  List.Insert("http://new.test/");
  // After an explicit Save the file holds the list, so SaveAtClose writes it again over what was
  // written meanwhile.
  List.Save();
  WriteData(SiteFile, "written meanwhile\r\n");
  List.SaveAtClose();
  EXPECT_EQ(ReadData(SiteFile), "http://new.test/\r\n");
}

// A file cut at a NUL byte gives the lines before it, and is kept at close as an unreadable one
// is.
TEST_F(SiteListModelTest, AFileCutAtANulByteIsKeptAtCloseUntilTheListIsSaved) {
  // The length 49 keeps the NUL and the bytes after it in the array: 16 bytes for the b line, 14
  // for a, then the NUL, the CRLF and the 16 bytes of the c line.
  const QByteArray File("http://b.test/\r\nhttp://a.test/\0\r\nhttp://c.test/\r\n", 49);
  WriteData(SiteFile, File);
  List.Load();
  EXPECT_TRUE(List.ReadInPart());
  EXPECT_EQ(Entries(), (QList<QByteArray>{"http://a.test/", "http://b.test/"}));
  List.SaveAtClose();
  EXPECT_EQ(ReadData(SiteFile), File);

  List.Remove(0);
  List.Save();
  EXPECT_EQ(ReadData(SiteFile), "http://b.test/\r\n");
  WriteData(SiteFile, "written meanwhile\r\n");
  List.SaveAtClose();
  EXPECT_EQ(ReadData(SiteFile), "http://b.test/\r\n");
}

}  // namespace

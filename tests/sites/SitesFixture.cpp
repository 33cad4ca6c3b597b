/*
 * Helpers for the site tests: they write data files or swap them for folders so that opening and
 * creating fail, and they build the error texts expected then. They also compare the caught
 * message boxes with what is expected, and read or type into the main window's and Site Manager's
 * widgets. TearDown destroys the forms before the base fixture clears the data directory.
 */
#include "tests/sites/SitesFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <cerrno>
#include <cstring>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "sites/SiteListBox.h"
#include "sites/Unit2.h"

// The forms go first, while the data directory still names the test's folder; the base then unsets
// the browser variable and clears the directory.
void SitesTest::TearDown() {
  DestroyForms();
  DataFolderFixture::TearDown();
}

bool SitesTest::DataExists(const QString& Name) const { return QFile::exists(DataPath(Name)); }

// The file is removed first because mkdir fails when any entry of that name exists; an ASSERT here
// returns only from this helper, not from the test.
void SitesTest::BlockData(const QString& Name) const {
  QFile::remove(DataPath(Name));
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir(Name));
}

void SitesTest::UnblockData(const QString& Name, const QByteArray& Bytes) const {
  // rmdir removes only an empty folder, so the blocking folder must have gained nothing.
  ASSERT_TRUE(QDir(DataFolder.path()).rmdir(Name));
  WriteData(Name, Bytes);
}

QString SitesTest::OpenFailure(const QString& Name) const {
  // The blocked name is a folder, so the reason expected is the C library's text for EISDIR.
  return QStringLiteral("Cannot open file \"%1\". %2.").arg(DataPath(Name), strerror(EISDIR));
}

QString SitesTest::CreateFailure(const QString& Name) const {
  return QStringLiteral("Cannot create file \"%1\". %2.").arg(DataPath(Name), strerror(EISDIR));
}

// The texts are compared as one ordered list, so a missing, extra or reordered box fails; an empty
// Texts expects no box at all.
void SitesTest::ExpectBoxes(const QString& Title, const QStringList& Texts) const {
  QStringList Shown;
  for (const CaughtBox& Box : Catcher.Boxes()) {
    Shown << Box.Text;
    EXPECT_EQ(Box.Title, Title);
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
  }
  EXPECT_EQ(Shown, Texts);
}

void SitesTest::ExpectReports(const QStringList& Texts) const {
  ExpectBoxes(QStringLiteral("Quillon"), Texts);
}

QStringList SitesTest::SiteListShown() {
  QStringList Shown;
  for (int Index = 0; Index < Form2->ListBox1->count(); ++Index) {
    Shown << Form2->ListBox1->item(Index)->text();
  }
  return Shown;
}

QStringList SitesTest::SiteChoicesShown() {
  QStringList Shown;
  for (int Index = 0; Index < Form1->ComboBox1->count(); ++Index) {
    Shown << Form1->ComboBox1->itemText(Index);
  }
  return Shown;
}

QStringList SitesTest::KeywordBoxes() {
  return {Form1->Edit2->text(), Form1->Edit3->text(), Form1->Edit4->text(), Form1->Edit5->text()};
}

void SitesTest::TypeKeywords(const QStringList& Keywords) {
  QLineEdit* Boxes[] = {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5};
  for (int Index = 0; Index < 4; ++Index) {
    Boxes[Index]->clear();
    // Keywords.value gives an empty string past the list's end, so fewer than four keywords leave
    // the remaining boxes empty.
    for (QChar Character : Keywords.value(Index)) {
      // Each character goes in as a key press carrying its text, so the line edit takes it as
      // typed input rather than a programmatic setText.
      QKeyEvent Press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Character));
      QApplication::sendEvent(Boxes[Index], &Press);
    }
  }
}

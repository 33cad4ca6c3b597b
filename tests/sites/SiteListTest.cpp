/*
 * Drives the program's windows over a site list file: the main window Form1 with its site selector
 * ComboBox1, the Site Manager Form2 with its list and buttons, and the add dialog Form3. Each test
 * writes or blocks data files through the SitesTest fixture before CreateForms builds the windows,
 * because the file is read then. It then checks what is shown, what the close or a Delete writes
 * back, and which failures are reported. Saved lists end each entry with CRLF, so a file written
 * with LF alone shows whether anything was saved since.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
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

// One file to load; its Name becomes the test's name in the instantiation below.
struct LoadCase : coretest::TNamedCase {
  QByteArray File;
  QStringList Shown;     // the list as shown, which the site selector copies
  QByteArray SavedFile;  // what the main window's close writes
};

// The byte after caf is not valid UTF-8 on its own, so it shows whether an entry's bytes are kept
// as read.
const char NotUtf8[] = "http://caf\xe9.test/";

class SiteFileTest : public SitesTest, public ::testing::WithParamInterface<LoadCase> {};

// The file must be written before CreateForms, since the forms load it when they are made. The
// selector then chooses the first entry, or nothing when the list is empty.
TEST_P(SiteFileTest, LoadsSortedAndSavesWithCrLfAtClose) {
  const LoadCase& Case = GetParam();
  WriteData(SiteFile, Case.File);
  CreateForms();

  EXPECT_EQ(SiteListShown(), Case.Shown);
  EXPECT_EQ(SiteChoicesShown(), Case.Shown);
  EXPECT_EQ(Form1->ComboBox1->currentIndex(), Case.Shown.isEmpty() ? -1 : 0);
  // value(0) gives an empty text for an empty list, which is what a combo box with no entries
  // reports.
  EXPECT_EQ(Form1->ComboBox1->currentText(), Case.Shown.value(0));

  Form1->FormClose();
  EXPECT_EQ(ReadData(SiteFile), Case.SavedFile);
  // A load and close that succeed report nothing.
  ExpectReports({});
}

// In LfCrMakesAnEmptyEntry the LF ends b and the CR then ends an empty line. Entries that differ
// only in case keep their file order, B before b, and duplicates are both kept. The entry that is
// not UTF-8 sorts after b, is shown through the local 8-bit decoding, and is saved as the same
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, SiteFileTest,
    ::testing::Values(LoadCase{"CrLfOutOfOrder",
                               "http://c.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n",
                               {"http://a.test/", "http://b.test/", "http://c.test/"},
                               "http://a.test/\r\nhttp://b.test/\r\nhttp://c.test/\r\n"},
                      LoadCase{"LfAlone",
                               "http://b.test/\nhttp://a.test/\n",
                               {"http://a.test/", "http://b.test/"},
                               "http://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{"CrAlone",
                               "http://b.test/\rhttp://a.test/\r",
                               {"http://a.test/", "http://b.test/"},
                               "http://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{"LfCrMakesAnEmptyEntry",
                               "http://b.test/\n\rhttp://a.test/\n",
                               {"", "http://a.test/", "http://b.test/"},
                               "\r\nhttp://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{"NoFinalBreak",
                               "http://b.test/\r\nhttp://a.test/",
                               {"http://a.test/", "http://b.test/"},
                               "http://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{"EmptyLineIsChosenFirst",
                               "http://b.test/\r\n\r\nhttp://a.test/\r\n",
                               {"", "http://a.test/", "http://b.test/"},
                               "\r\nhttp://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{"Duplicates",
                               "http://a.test/\r\nhttp://b.test/\r\nhttp://a.test/\r\n",
                               {"http://a.test/", "http://a.test/", "http://b.test/"},
                               "http://a.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n"},
                      LoadCase{
                          "CaseOnlyDifferencesStandTogetherInFileOrder",
                          "http://B.test/\r\nhttp://c.test/\r\nhttp://b.test/\r\nhttp://A.test/\r\n"
                          "http://a.test/\r\n",
                          {"http://A.test/", "http://a.test/", "http://B.test/", "http://b.test/",
                           "http://c.test/"},
                          "http://A.test/\r\nhttp://a.test/\r\nhttp://B.test/\r\nhttp://b.test/\r\n"
                          "http://c.test/\r\n"},
                      LoadCase{"BytesThatAreNotUtf8KeptAsRead",
                               QByteArray(NotUtf8) + "\r\nhttp://b.test/\r\n",
                               {"http://b.test/", QString::fromLocal8Bit(NotUtf8)},
                               "http://b.test/\r\n" + QByteArray(NotUtf8) + "\r\n"},
                      LoadCase{"EmptyFile", "", {}, ""}),
    [](const ::testing::TestParamInfo<LoadCase>& Info) { return std::string(Info.param.Name); });

// A missing file differs from an unreadable one: nothing is reported, and the close creates the
// file, empty.
TEST_F(SitesTest, NoSiteFileGivesAnEmptyListAndTheCloseCreatesAnEmptyFile) {
  CreateForms();
  EXPECT_TRUE(SiteListShown().isEmpty());
  EXPECT_EQ(Form1->ComboBox1->count(), 0);
  EXPECT_FALSE(DataExists(SiteFile));

  Form1->FormClose();
  EXPECT_TRUE(DataExists(SiteFile));
  EXPECT_EQ(ReadData(SiteFile), QByteArray());
  ExpectReports({});
}

TEST_F(SitesTest, SortsByTheUsersLocale) {
  // The locale is set before the forms sort the list and put back after. Under it é sorts between
  // E and f, where its UTF-8 bytes would sort after f.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  WriteData(SiteFile, "http://f.test/\r\nhttp://\xc3\xa9.test/\r\nhttp://E.test/\r\n");
  CreateForms();
  QLocale::setDefault(QLocale::system());
  EXPECT_EQ(
      SiteListShown(),
      (QStringList{"http://E.test/", QString::fromUtf8("http://\u00e9.test/"), "http://f.test/"}));
}

// Site Manager with a list of three sites, shown.
class SiteManagerTest : public SitesTest {
 protected:
  // Writes the three sites unsorted and with LF alone, so any save, which sorts and writes CRLF,
  // changes the file.
  void SetUp() override {
    SitesTest::SetUp();
    WriteData(SiteFile, UnsortedFile);
    CreateForms();
    Form2->show();
  }
  // Making a row current also selects it, which Delete and the key cases need.
  void Select(int Index) { Form2->ListBox1->setCurrentRow(Index); }
  bool FileUntouched() const { return ReadData(SiteFile) == UnsortedFile; }

  const QByteArray UnsortedFile = "http://c.test/\nhttp://a.test/\nhttp://b.test/\n";
};

// Sorted, the list is a, b, c. Row 1 is b, and the selector chooses c, which must stay chosen once
// b is gone and the file is saved.
TEST_F(SiteManagerTest, DeleteRemovesTheSelectedEntryRefreshesAndSaves) {
  Select(1);
  Form1->ComboBox1->setCurrentIndex(2);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);

  EXPECT_EQ(SiteListShown(), (QStringList{"http://a.test/", "http://c.test/"}));
  EXPECT_EQ(SiteChoicesShown(), SiteListShown());
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://c.test/");  // the chosen site stays chosen
  EXPECT_EQ(ReadData(SiteFile), "http://a.test/\r\nhttp://c.test/\r\n");
  ExpectReports({});
}

// The site selector keeps its choice while the chosen site is listed; once it is gone, the first
// entry is chosen.
TEST_F(SiteManagerTest, DeletingTheChosenSiteChoosesTheFirstEntry) {
  // Both the selector and the Site Manager point at b, so deleting it leaves the selector on the
  // first entry, a.
  Form1->ComboBox1->setCurrentIndex(1);
  Select(1);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://a.test/");
}

TEST_F(SiteManagerTest, DeleteWithNothingSelectedDoesNothing) {
  // NoUpdate moves the current row without selecting it, so Delete finds no selected entry.
  Form2->ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
  QTest::keyClick(Form2->ListBox1, Qt::Key_Escape);

  EXPECT_EQ(SiteListShown().size(), 3);
  EXPECT_TRUE(FileUntouched());
}

TEST_F(SiteManagerTest, DeletingEveryEntryLeavesNoChoiceAndAnEmptyFile) {
  // Row 0 is deleted three times. Each Delete saves, so the file ends empty rather than untouched.
  for (int Left = 3; Left > 0; --Left) {
    Select(0);
    QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
  }
  EXPECT_TRUE(SiteListShown().isEmpty());
  EXPECT_EQ(Form1->ComboBox1->count(), 0);
  EXPECT_EQ(Form1->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(ReadData(SiteFile), QByteArray());
}

// Target is a function, not a widget, because the cases are built before any test has made the
// forms; it is called once SetUp has made them.
struct KeyCase : coretest::TNamedCase {
  QWidget* (*Target)();  // the widget that has the focus
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  bool Deletes;
  bool ShowsAddDialog;
  bool HidesSiteManager;
};

class SiteManagerKeyTest : public SiteManagerTest, public ::testing::WithParamInterface<KeyCase> {};

// Row 0 is selected first, so a key that deletes has an entry to delete. A delete leaves two
// entries and saves the file.
TEST_P(SiteManagerKeyTest, PressesTheRightButton) {
  const KeyCase& Case = GetParam();
  Select(0);
  QTest::keyClick(Case.Target(), Case.Key, Case.Modifiers);

  EXPECT_EQ(SiteListShown().size(), Case.Deletes ? 2 : 3);
  EXPECT_EQ(FileUntouched(), !Case.Deletes);
  EXPECT_EQ(Form3->isVisible(), Case.ShowsAddDialog);
  EXPECT_EQ(Form2->isVisible(), !Case.HidesSiteManager);
}

// Each returns the widget of the current Form2, looked up when the case runs.
QWidget* List() { return Form2->ListBox1; }
QWidget* AddButton() { return Form2->BitBtn1; }
QWidget* DeleteButton() { return Form2->BitBtn2; }
QWidget* CloseButton() { return Form2->BitBtn3; }

// Enter and keypad Enter in the list open the add dialog. Enter on a focused button presses that
// button. Shift+Enter and Ctrl+Esc are not taken as Enter or Esc.
INSTANTIATE_TEST_SUITE_P(
    Keys, SiteManagerKeyTest,
    ::testing::Values(
        KeyCase{"EnterInTheListAdds", List, Qt::Key_Return, {}, false, true, false},
        KeyCase{"KeypadEnterAdds", List, Qt::Key_Enter, Qt::KeypadModifier, false, true, false},
        KeyCase{"EnterOnDeleteDeletes", DeleteButton, Qt::Key_Return, {}, true, false, false},
        KeyCase{"EnterOnCloseCloses", CloseButton, Qt::Key_Return, {}, false, false, true},
        // Esc closes the window, whatever has the focus, and never deletes.
        KeyCase{"EscInTheListCloses", List, Qt::Key_Escape, {}, false, false, true},
        KeyCase{"EscOnAddCloses", AddButton, Qt::Key_Escape, {}, false, false, true},
        KeyCase{"EscOnDeleteCloses", DeleteButton, Qt::Key_Escape, {}, false, false, true},
        KeyCase{"ShiftEnterDoesNothing", List, Qt::Key_Return, Qt::ShiftModifier, false, false,
                false},
        KeyCase{"CtrlEscDoesNothing", List, Qt::Key_Escape, Qt::ControlModifier, false, false,
                false}),
    [](const ::testing::TestParamInfo<KeyCase>& Info) { return std::string(Info.param.Name); });

TEST_F(SiteManagerTest, DoubleClickChangesNothing) {
  Select(1);
  // Double-clicks at the centre of row 1's rectangle in the viewport, where the list takes mouse
  // events. There must be no in-place editor, no add dialog and no save.
  const QRect Place = Form2->ListBox1->visualItemRect(Form2->ListBox1->item(1));
  QTest::mouseDClick(Form2->ListBox1->viewport(), Qt::LeftButton, {}, Place.center());

  EXPECT_EQ(SiteListShown(), (QStringList{"http://a.test/", "http://b.test/", "http://c.test/"}));
  EXPECT_TRUE(Form2->ListBox1->findChildren<QLineEdit*>().isEmpty());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_TRUE(FileUntouched());
}

// The Close button and close() both hide the window. close() returns true, so the close is
// accepted. Hiding neither drops entries nor saves.
TEST_F(SiteManagerTest, CloseAndTheCloseBoxOnlyHide) {
  QTest::mouseClick(Form2->BitBtn3, Qt::LeftButton);
  EXPECT_FALSE(Form2->isVisible());
  Form2->show();
  EXPECT_TRUE(Form2->close());
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_EQ(SiteListShown().size(), 3);
  EXPECT_TRUE(FileUntouched());
}

TEST_F(SiteManagerTest, AddShowsTheDialogWithWhatWasTypedBefore) {
  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  ASSERT_TRUE(Form3->isVisible());
  // BitBtn2 of the add dialog dismisses it without adding. The text typed is still there when Add
  // opens it again, and the list file is not written.
  QTest::keyClicks(Form3->Edit1, "http://half");
  QTest::mouseClick(Form3->BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(Form3->isVisible());

  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_EQ(Form3->Edit1->text(), "http://half");
  EXPECT_TRUE(FileUntouched());
}

TEST_F(SiteManagerTest, ShownCentredFirstAndLaterWhereItWas) {
  const QRect Desktop = Form2->screen()->availableGeometry();
  // The frame is not known before the first showing: the centre may be off by its width.
  const QRect Frame = Form2->frameGeometry();
  const QRect Client = Form2->geometry();
  // Adds the frame's extra width and height, since the centre may be off by either. The 2 below
  // allows one pixel per axis for integer rounding of the centres.
  const int FrameWidths = (Frame.width() - Client.width()) + (Frame.height() - Client.height());
  EXPECT_LE((Frame.center() - Desktop.center()).manhattanLength(), FrameWidths + 2);

  // A position set by the user must survive hiding and showing again, rather than being centred
  // anew.
  Form2->move(Desktop.topLeft() + QPoint(40, 30));
  const QPoint Moved = Form2->pos();
  Form2->hide();
  Form2->show();
  EXPECT_EQ(Form2->pos(), Moved);
}

// After CreateForms the Site Manager exists but stays hidden until shown.
TEST_F(SitesTest, SiteManagerIsAFixedToolWindowLaidOutAsDesigned) {
  CreateForms();
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_EQ(Form2->windowTitle(), "Site Manager");
  EXPECT_EQ(Form2->windowType(), Qt::Tool);
  EXPECT_TRUE(Form2->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Form2->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes make the window fixed in size.
  EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
  EXPECT_EQ(Form2->font().pixelSize(), 11);
  EXPECT_EQ(Form2->font().family(), "MS Sans Serif");

  // The client area of 379 x 209 lies within a border 10 pixels wide.
  EXPECT_EQ(Form2->size(), QSize(399, 229));
  // GroupBox1's parent is the client area, placed 10 pixels in on each side: 379 + 2 × 10 = 399
  // and 209 + 2 × 10 = 229.
  EXPECT_EQ(Form2->GroupBox1->parentWidget()->geometry(), QRect(10, 10, 379, 209));
  EXPECT_EQ(Form2->GroupBox1->geometry(), QRect(0, 0, 377, 177));
  EXPECT_EQ(Form2->GroupBox1->title(), "");
  EXPECT_EQ(Form2->Label1->geometry(), QRect(8, 12, 150, 13));
  EXPECT_EQ(Form2->Label1->text(), "List of web addresses:");
  EXPECT_EQ(Form2->ListBox1->geometry(), QRect(0, 27, 377, 150));
  EXPECT_EQ(Form2->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
  const QPushButton* Buttons[] = {Form2->BitBtn1, Form2->BitBtn2, Form2->SettingsButton,
                                  Form2->BitBtn3};
  const QRect Places[] = {
      {0, 184, 81, 25}, {96, 184, 81, 25}, {188, 184, 97, 25}, {296, 184, 83, 25}};
  const char* Captions[] = {"Add", "Delete", "Settings...", "Close"};
  // The four buttons share the row at y = 184 below the group box, in the order Add, Delete,
  // Settings..., Close.
  for (int Index = 0; Index < 4; ++Index) {
    EXPECT_EQ(Buttons[Index]->geometry(), Places[Index]);
    EXPECT_EQ(Buttons[Index]->text(), Captions[Index]);
  }

  const QWidget* Chain[] = {Form2->ListBox1, Form2->BitBtn1, Form2->BitBtn2, Form2->SettingsButton,
                            Form2->BitBtn3};
  // Walks the focus chain past widgets that take no Tab focus, such as the label, so each item of
  // Chain must be followed by the next.
  for (int Index = 0; Index + 1 < 5; ++Index) {
    QWidget* Next = Chain[Index]->nextInFocusChain();
    while (!(Next->focusPolicy() & Qt::TabFocus)) Next = Next->nextInFocusChain();
    EXPECT_EQ(Next, Chain[Index + 1]) << Index;
  }
}

TEST_F(SitesTest, UnreadableSiteFileIsReportedAndLeftAloneAtClose) {
  BlockData(SiteFile);
  CreateForms();
  // The failed read is reported once, and the list and selector start empty.
  ExpectReports({OpenFailure(SiteFile)});
  EXPECT_TRUE(SiteListShown().isEmpty());
  EXPECT_EQ(Form1->ComboBox1->count(), 0);

  // Whatever the file holds once it can be read again, the empty list does not replace it.
  UnblockData(SiteFile, "http://kept.test/\r\n");
  Form1->FormClose();
  EXPECT_EQ(ReadData(SiteFile), "http://kept.test/\r\n");
  // keys.dat is still written at close, even though the site list is left alone.
  EXPECT_TRUE(DataExists("keys.dat"));
  // The close adds no report of its own.
  ExpectReports({OpenFailure(SiteFile)});
}

TEST_F(SitesTest, AnAddAfterAnUnreadableSiteFileStillWritesIt) {
  BlockData(SiteFile);
  CreateForms();
  UnblockData(SiteFile, "http://kept.test/\r\n");
  Form3->Edit1->setText("http://new.test/");
  // The add dialog's BitBtn1 adds the entry and saves. The list then replaces the file even though
  // it was never read.
  QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(ReadData(SiteFile), "http://new.test/\r\n");

  // From then on the file holds the list, and the close writes it as usual.
  WriteData(SiteFile, "http://new.test/\n");
  Form1->FormClose();
  EXPECT_EQ(ReadData(SiteFile), "http://new.test/\r\n");
}

TEST_F(SiteManagerTest, DeleteThatCannotSaveKeepsTheChangeAndReports) {
  // Blocked after the forms loaded it, so only the save after the Delete fails.
  BlockData(SiteFile);
  Select(0);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);

  // The failed save is reported, but the deletion stands in the Site Manager and in the selector,
  // which moves to index 0.
  ExpectReports({CreateFailure(SiteFile)});
  EXPECT_EQ(SiteListShown(), (QStringList{"http://b.test/", "http://c.test/"}));
  EXPECT_EQ(SiteChoicesShown(), SiteListShown());
  EXPECT_EQ(Form1->ComboBox1->currentIndex(), 0);
}

// Each data file is saved on its own at close: one that cannot be written does not keep the other
// from being written.
struct CloseFailureCase {
  // The file made unwritable, the other data file, and the bytes that file must hold after the
  // close.
  const char* Blocked;
  const char* Written;
  QByteArray WrittenBytes;
};

class CloseFailureTest : public SitesTest,
                         public ::testing::WithParamInterface<CloseFailureCase> {};

TEST_P(CloseFailureTest, ReportsAndWritesTheOtherFile) {
  const CloseFailureCase& Case = GetParam();
  // The site list is written with LF, so finding CRLF in it afterwards shows the close wrote it.
  WriteData(SiteFile, "http://a.test/\n");
  CreateForms();
  TypeKeywords({"one", "two", "three", "four"});
  BlockData(Case.Blocked);

  Form1->FormClose();
  // Only the blocked file is reported. The other is written as usual: the keywords as CRLF lines,
  // or the site list rewritten with CRLF.
  ExpectReports({CreateFailure(Case.Blocked)});
  EXPECT_EQ(ReadData(Case.Written), Case.WrittenBytes);
}

INSTANTIATE_TEST_SUITE_P(Files, CloseFailureTest,
                         ::testing::Values(CloseFailureCase{"sitelist.dat", "keys.dat",
                                                            "one\r\ntwo\r\nthree\r\nfour\r\n"},
                                           CloseFailureCase{"keys.dat", "sitelist.dat",
                                                            "http://a.test/\r\n"}));

TEST_F(SitesTest, ChosenSiteGivesTheEntrysBytes) {
  WriteData(SiteFile, QByteArray(NotUtf8) + "\r\n");
  CreateForms();
  // ChosenSite gives the entry's bytes unchanged, not a re-encoding of the text shown.
  EXPECT_EQ(Form1->ChosenSite(), std::string(NotUtf8));
  Form1->ComboBox1->clear();
  // With no entries left, nothing is chosen and ChosenSite is empty.
  EXPECT_EQ(Form1->ChosenSite(), std::string());
}

}  // namespace

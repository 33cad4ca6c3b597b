#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "platform/WindowPlacement.h"
#include "sites/SiteAddress.h"
#include "sites/SiteListBox.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/sites/SitesFixture.h"

namespace {

const QString SiteFile = QStringLiteral("sitelist.dat");
const QString Refusal =
    QStringLiteral("URL must start with \"http://\" or \"https://\" and end with a /");

TEST(SiteAddressTest, KeepsTheTextUpToItsLastSlashOrAppendsOne) {
  const struct {
    const char* Typed;
    const char* Stored;
  } Cases[] = {
      {"http://site.test", "http://site.test/"},
      {"http://site.test/", "http://site.test/"},
      {"http://site.test/dir/page.html", "http://site.test/dir/"},
      {"http://site.test?id=7", "http://site.test?id=7/"},
      {"http:///site.test", "http:///site.test/"},
      {"http://a.test/b/c?x=/y", "http://a.test/b/c?x=/"},
      {"https://site.test", "https://site.test/"},
      {"https://site.test/dir/page.html", "https://site.test/dir/"},
      {"https:///site.test", "https:///site.test/"},
      {"https:////site.test", "https:////"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(SiteAddress(Case.Typed), Case.Stored) << Case.Typed;
}

// The Add new site dialog open over a Site Manager that lists two sites.
class AddSiteTest : public SitesTest {
 protected:
  void SetUp() override {
    SitesTest::SetUp();
    WriteData(SiteFile, ListedFile);
    CreateForms();
    Form2->show();
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(Form3->isVisible());
  }
  void TypeAndOk(const QString& Text) {
    Form3->Edit1->setText(Text);
    QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
  }
  // Nothing changed: the dialog is open with its text, the list and the file are as before.
  void ExpectRefused(const QString& Text) {
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->Edit1->text(), Text);
    EXPECT_EQ(SiteListShown(), Listed);
    EXPECT_EQ(ReadData(SiteFile), ListedFile);
  }

  const QByteArray ListedFile = "http://site.test/\nhttp://b.test/\n";
  const QStringList Listed{"http://b.test/", "http://site.test/"};
};

TEST_F(AddSiteTest, AcceptedAddressIsStoredAtItsSortedPlace) {
  const struct {
    const char* Typed;
    QStringList Shown;
    QByteArray File;
  } Cases[] = {
      {"http://site.test/dir/page.html",
       {"http://b.test/", "http://site.test/", "http://site.test/dir/"},
       "http://b.test/\r\nhttp://site.test/\r\nhttp://site.test/dir/\r\n"},
      {"http://A.test",
       {"http://A.test/", "http://b.test/", "http://site.test/"},
       "http://A.test/\r\nhttp://b.test/\r\nhttp://site.test/\r\n"},
      {"http://c.test/x",
       {"http://b.test/", "http://c.test/", "http://site.test/"},
       "http://b.test/\r\nhttp://c.test/\r\nhttp://site.test/\r\n"},
      {"https://site.test/shop/index.html",
       {"http://b.test/", "http://site.test/", "https://site.test/shop/"},
       "http://b.test/\r\nhttp://site.test/\r\nhttps://site.test/shop/\r\n"},
      {"http://caf\u00e9.test/",
       {"http://b.test/", "http://caf\u00e9.test/", "http://site.test/"},
       "http://b.test/\r\nhttp://caf\xc3\xa9.test/\r\nhttp://site.test/\r\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    WriteData(SiteFile, ListedFile);
    DestroyForms();
    CreateForms();
    Form3->show();
    Form1->ComboBox1->setCurrentIndex(Form1->ComboBox1->count() - 1);

    TypeAndOk(QString::fromUtf8(Case.Typed));
    EXPECT_EQ(SiteListShown(), Case.Shown);
    EXPECT_EQ(SiteChoicesShown(), Case.Shown);
    // The site chosen before the Add stays chosen.
    EXPECT_EQ(Form1->ComboBox1->currentText(), "http://site.test/");
    EXPECT_EQ(ReadData(SiteFile), Case.File);
    EXPECT_EQ(Form3->Edit1->text(), "");
    EXPECT_FALSE(Form3->isVisible());
  }
  ExpectReports({});
}

TEST_F(AddSiteTest, MalformedAddressesAreRefusedWithTheErrorBox) {
  const char* Cases[] = {"",
                         "site.test",
                         "HTTP://site.test",
                         "HTTPS://site.test",
                         "https:/site.test",
                         "https://localhost/",
                         " http://site.test",
                         "http://localhost/"};
  QStringList Expected;
  for (const char* Typed : Cases) {
    SCOPED_TRACE(Typed);
    TypeAndOk(Typed);
    ExpectRefused(Typed);
    Expected << Refusal;
  }
  ExpectBoxes("Error", Expected);
}

// The address is compared as it would be stored: in another case, without the "/" that the
// dialog adds, or with a page that the dialog leaves out, a listed site is not listed again.
TEST_F(AddSiteTest, AnAddressListedAlreadyIsIgnoredSilently) {
  for (const char* Typed : {"http://SITE.test/", "http://site.test", "http://Site.Test",
                            "http://site.test/index.html", "http://b.test/shop?id=7"}) {
    SCOPED_TRACE(Typed);
    TypeAndOk(Typed);
    ExpectRefused(Typed);
  }
  ExpectBoxes("Error", {});
}

TEST_F(AddSiteTest, EnterPressesOnlyTheFocusedButtonAndEscCancels) {
  Form3->Edit1->setText("http://d.test/");
  QTest::keyClick(Form3->Edit1, Qt::Key_Return);
  QTest::keyClick(Form3->Edit1, Qt::Key_Escape, Qt::ControlModifier);
  ExpectRefused("http://d.test/");

  // Esc is Cancel wherever the focus is: the dialog hides and keeps its text; nothing is added.
  for (QWidget* Focused : std::initializer_list<QWidget*>{Form3->Edit1, Form3->BitBtn1}) {
    QTest::keyClick(Focused, Qt::Key_Escape);
    EXPECT_FALSE(Form3->isVisible());
    Form3->show();
    ExpectRefused("http://d.test/");
  }

  QTest::keyClick(Form3->BitBtn2, Qt::Key_Return);
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->Edit1->text(), "http://d.test/");

  Form3->show();
  QTest::keyClick(Form3->BitBtn1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(SiteListShown(),
            (QStringList{"http://b.test/", "http://d.test/", "http://site.test/"}));
}

// Typing goes into the address box as soon as the dialog opens, each time it opens; a blank does
// not press Ok. (The test's platform activates a window only the first time it is shown; the
// focus is then where the window gives it once it is active.)
TEST_F(AddSiteTest, OpensWithTheFocusOnTheAddressBox) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
  EXPECT_EQ(QApplication::focusWidget(), Form3->Edit1);
  for (int Opening = 0; Opening < 2; ++Opening) {
    EXPECT_EQ(Form3->focusWidget(), Form3->Edit1);
    QTest::keyClicks(Form3->focusWidget(), "http://typed .test");
    EXPECT_EQ(Form3->Edit1->text(), "http://typed .test");
    EXPECT_TRUE(Form3->isVisible());

    Form3->BitBtn2->setFocus();
    QTest::mouseClick(Form3->BitBtn2, Qt::LeftButton);
    Form3->Edit1->clear();
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  }
  ExpectRefused("");
}

// After the error box, the window in which the user pressed the button is in front again.
TEST_F(AddSiteTest, TheWindowThatShowedAnErrorIsInFrontAgain) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
  TypeAndOk("site.test");
  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form3));
  EXPECT_EQ(QApplication::activeWindow(), Form3);

  // The Site Manager, after the report of a Delete that could not be saved.
  BringToFront(Form2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
  BlockData(SiteFile);
  Form2->ListBox1->setCurrentRow(0);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
  ASSERT_EQ(Catcher.Boxes().size(), 2u);
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form2));
  EXPECT_EQ(QApplication::activeWindow(), Form2);
}

TEST_F(AddSiteTest, CloseBoxHidesAndKeepsTheText) {
  Form3->Edit1->setText("http://e.test");
  EXPECT_TRUE(Form3->close());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->Edit1->text(), "http://e.test");
  EXPECT_EQ(ReadData(SiteFile), ListedFile);
}

TEST_F(AddSiteTest, AnAddThatCannotSaveKeepsTheEntryAndTheDialogOpen) {
  BlockData(SiteFile);
  TypeAndOk("http://c.test/");

  ExpectReports({CreateFailure(SiteFile)});
  const QStringList Shown{"http://b.test/", "http://c.test/", "http://site.test/"};
  EXPECT_EQ(SiteListShown(), Shown);
  EXPECT_EQ(SiteChoicesShown(), Shown);
  EXPECT_EQ(Form3->Edit1->text(), "");
  EXPECT_TRUE(Form3->isVisible());
}

TEST_F(SitesTest, AddDialogIsAFixedToolWindowLaidOutAsDesigned) {
  CreateForms();
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->windowTitle(), "Add new site");
  EXPECT_EQ(Form3->windowType(), Qt::Tool);
  EXPECT_EQ(Form3->size(), QSize(298, 87));
  EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());
  EXPECT_EQ(Form3->font().family(), "Verdana");
  EXPECT_EQ(Form3->font().pixelSize(), 11);
  EXPECT_EQ(Form3->Label1->geometry(), QRect(8, 8, 265, 13));
  EXPECT_EQ(Form3->Label1->text(), "Web site (e.g https://www.example.com/):");
  EXPECT_EQ(Form3->Edit1->geometry(), QRect(8, 24, 281, 21));
  EXPECT_EQ(Form3->Edit1->text(), "");
  EXPECT_EQ(Form3->BitBtn1->geometry(), QRect(64, 56, 75, 25));
  EXPECT_EQ(Form3->BitBtn1->text(), "Ok");
  EXPECT_EQ(Form3->BitBtn2->geometry(), QRect(152, 56, 75, 25));
  EXPECT_EQ(Form3->BitBtn2->text(), "Cancel");
  EXPECT_EQ(Form3->Edit1->nextInFocusChain(), Form3->BitBtn1);
  EXPECT_EQ(Form3->BitBtn1->nextInFocusChain(), Form3->BitBtn2);

  const QString Long(40000, QLatin1Char('x'));
  Form3->Edit1->setText(Long);
  EXPECT_EQ(Form3->Edit1->text(), Long);
}

}  // namespace

// A new user's story with the whole program, told step by step: the first start without data
// files, a site added through the Site Manager, a search over two keywords and three result pages,
// a second search stopped while a page hangs, a double-click on a row, the close, and a restart
// that brings the site and the keywords back.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/Forms.h"
#include "app/Program.h"
#include "app/Unit1.h"
#include "sites/SiteListBox.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/support/OpenedAddresses.h"
#include "tests/support/WindowFixture.h"

namespace {

const QString Site = QStringLiteral("http://www.site.test/shop/");
const QByteArray Shoes = "blue%20shoes";
const QByteArray Socks = "socks";

QStringList KeywordBoxes() {
  return {Form1->Edit2->text(), Form1->Edit3->text(), Form1->Edit4->text(), Form1->Edit5->text()};
}

class WholeProgramTest : public WindowFixture {
 protected:
  // Result pages whose positions and pages are worth checking: the service's own links and other
  // sites before the site's links, a link of the site outside its folder, one in capitals, one
  // under the site's other scheme (listed as the site's), the site's address inside another
  // address, and a duplicate.
  void ServeResultPages() {
    Serve(Shoes, 0,
          {"http://other.test/", "http://www.site.test/blog/post.html",
           "http://www.site.test/shop/shoes/blue.html", "http://www.site.test/shop/"});
    Serve(Shoes, 1,
          {"http://WWW.SITE.TEST/shop/case.html", "http://a.test/",
           "http://cache.test/view?u=http://www.site.test/shop/sale.html", "http://b.test/",
           "http://www.site.test/shop/shoes/blue.html"});
    Serve(Shoes, 2,
          {"https://www.site.test/shop/secure.html", "http://www.site.test/shop/deal.html",
           "http://x.test/", "http://www.site.test/shop/deal.html"});
    Serve(Socks, 0, {"http://socks.test/", "http://www.site.test/shop/socks.html"});
    QList<QByteArray> TenLinks;
    for (int Place = 1; Place < 10; ++Place)
      TenLinks << "http://r" + QByteArray::number(Place) + ".test/";
    TenLinks << "http://www.site.test/shop/socks/wool.html";
    Serve(Socks, 1, TenLinks);
    Serve(Socks, 2, {"http://nothing.test/"});
  }
};

TEST_F(WholeProgramTest, FromTheFirstStartToARestart) {
  // 1. The first start, with no data files: nothing is reported, nothing is listed.
  CreateForms();
  Form1->show();
  EXPECT_TRUE(Catcher.Boxes().empty());
  EXPECT_EQ(Form1->ComboBox1->count(), 0);
  EXPECT_EQ(KeywordBoxes(), (QStringList{"", "", "", ""}));
  EXPECT_TRUE(Form2->isHidden());
  EXPECT_TRUE(Form1->Button1->isEnabled());
  EXPECT_FALSE(Form1->Button3->isEnabled());
  EXPECT_TRUE(QDir(DataFolder.path()).isEmpty());  // the start writes nothing

  // 2. Edit Sites, Add, the address typed into the dialog and Ok: the site is listed, chosen
  //    and written at once.
  QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  ASSERT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->ListBox1->count(), 0);
  QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  ASSERT_TRUE(Form3->isVisible());
  QTest::keyClicks(Form3->Edit1, "http://www.site.test/shop/index.html");
  QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(Form3->isHidden());
  ASSERT_EQ(Form2->ListBox1->count(), 1);
  EXPECT_EQ(Form2->ListBox1->item(0)->text(), Site);
  EXPECT_EQ(Form1->ComboBox1->count(), 1);
  EXPECT_EQ(Form1->ComboBox1->currentText(), Site);
  EXPECT_EQ(DataFile("sitelist.dat"), QByteArray("http://www.site.test/shop/\r\n"));
  QTest::mouseClick(Form2->BitBtn3, Qt::LeftButton);
  EXPECT_TRUE(Form2->isHidden());

  // 3. Two keywords, the second box left empty, a depth of 30, and Search.
  ServeResultPages();
  QTest::keyClicks(Form1->Edit2, "blue shoes");
  QTest::keyClicks(Form1->Edit4, "socks");
  QTest::mouseClick(Form1->RadioButton3, Qt::LeftButton);
  ASSERT_TRUE(Form1->RadioButton3->isChecked());
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);

  const QList<QByteArray> FirstRun{Target(Shoes, 0), Target(Shoes, 1), Target(Shoes, 2),
                                   Target(Socks, 0), Target(Socks, 1), Target(Socks, 2)};
  EXPECT_EQ(Service.SearchTargets(), FirstRun);
  EXPECT_EQ(Rows(), (QList<QStringList>{
                        {"/shoes/blue.html", "blue shoes", "3", "1"},
                        {"/", "blue shoes", "4", "1"},
                        {"http://www.site.test/shop/sale.html", "blue shoes", "13", "2"},
                        {"/shoes/blue.html", "blue shoes", "15", "2"},
                        {"/secure.html", "blue shoes", "21", "3"},
                        {"/deal.html", "blue shoes", "22", "3"},
                        {"/deal.html", "blue shoes", "24", "3"},
                        {"/socks.html", "socks", "2", "1"},
                        {"/socks/wool.html", "socks", "20", "2"},
                    }));
  EXPECT_TRUE(Catcher.Boxes().empty());
  EXPECT_EQ(Form1->Label4->text(), QStringLiteral("Scanning the links found in page 3"));
  ExpectIdle();

  // 4. A second search whose second page hangs: while it waits, the window is busy, a row of the
  //    first page is double-clicked and opens, and Stop ends the run at once with that page's
  //    rows kept.
  Serve(Shoes, 1, FakeSearchService::Hanging());
  OpenedAddresses Opened;
  bool BusyWhileWaiting = false;
  QString StatusWhileWaiting;
  AtRequest(static_cast<int>(FirstRun.size()) + 2, [&] {
    BusyWhileWaiting = !Form1->Button1->isEnabled() && Form1->Button3->isEnabled() &&
                       Form1->Image1->isVisible() && Form1->Image2->isHidden() &&
                       Form1->Label4->isVisible();
    StatusWhileWaiting = Form1->Label3->text() + " | " + Form1->Label4->text();
    ASSERT_EQ(Form1->ListView1->model()->rowCount(), 2);
    DoubleClick(0);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
  });
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);

  EXPECT_TRUE(BusyWhileWaiting);
  EXPECT_EQ(StatusWhileWaiting, QStringLiteral("Searching Google, with blue shoes - page 2 | "
                                               "Waiting for page 2"));
  EXPECT_EQ(Opened.Addresses,
            QList<QUrl>{QUrl(QStringLiteral("http://www.site.test/shop/shoes/blue.html"))});
  EXPECT_EQ(Service.SearchTargets(),
            FirstRun + QList<QByteArray>({Target(Shoes, 0), Target(Shoes, 1)}));
  EXPECT_EQ(Rows(), (QList<QStringList>{{"/shoes/blue.html", "blue shoes", "3", "1"},
                                        {"/", "blue shoes", "4", "1"}}));
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();

  // 5. The close of the main window writes both files.
  EXPECT_TRUE(Form1->close());
  EXPECT_EQ(DataFile("sitelist.dat"), QByteArray("http://www.site.test/shop/\r\n"));
  EXPECT_EQ(DataFile("keys.dat"), QByteArray("blue shoes\r\n\r\nsocks\r\n\r\n"));
  // The close also asks the application to quit; that request is handled here, where no event
  // loop runs, so that it cannot end the next start.
  QCoreApplication::processEvents();
  DestroyForms();

  // 6. The program started again finds the site and the keywords; closed at once, it ends and
  //    leaves the files as they were.
  QStringList ChoicesAtRestart;
  QStringList KeywordsAtRestart;
  QTimer::singleShot(0, [&] {
    for (int Index = 0; Index < Form1->ComboBox1->count(); ++Index) {
      ChoicesAtRestart << Form1->ComboBox1->itemText(Index);
    }
    KeywordsAtRestart = KeywordBoxes();
    Form1->close();
  });
  EXPECT_EQ(RunProgram(), 0);

  EXPECT_EQ(ChoicesAtRestart, QStringList{Site});
  EXPECT_EQ(KeywordsAtRestart, (QStringList{"blue shoes", "", "socks", ""}));
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(DataFile("sitelist.dat"), QByteArray("http://www.site.test/shop/\r\n"));
  EXPECT_EQ(DataFile("keys.dat"), QByteArray("blue shoes\r\n\r\nsocks\r\n\r\n"));
  EXPECT_TRUE(Catcher.Boxes().empty());
}

}  // namespace

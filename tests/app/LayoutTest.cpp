// Every window drawn without a screen at the scale of the test's environment (96 dpi, or 144 dpi
// with QT_SCALE_FACTOR=1.5): within each window and each panel or group, no control reaches past
// its parent's inside, no two shown controls overlap, and no caption is cut. The main window is
// checked idle and busy, with the longest status texts that a run shows. The drawings are written
// beside the test as layout-<window>-<scale>.png to be looked at.
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <utility>

#include "app/Unit1.h"
#include "sites/SiteListBox.h"
#include "sites/SiteSettings.h"
#include "sites/SiteSettingsDialog.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/support/WindowFixture.h"

namespace {

// A control as a failure names it: its class, its caption and its place.
QString Name(const QWidget* Control) {
  QString Caption;
  if (auto* Button = qobject_cast<const QAbstractButton*>(Control)) Caption = Button->text();
  if (auto* Label = qobject_cast<const QLabel*>(Control)) Caption = Label->text();
  if (auto* Group = qobject_cast<const QGroupBox*>(Control)) Caption = Group->title();
  const QRect Place = Control->geometry();
  return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
      .arg(QString::fromLatin1(Control->metaObject()->className()), Caption)
      .arg(Place.x())
      .arg(Place.y())
      .arg(Place.width())
      .arg(Place.height());
}

// The controls in which others are placed.
bool IsContainer(const QWidget* Control) {
  const char* Class = Control->metaObject()->className();
  return qstrcmp(Class, "QWidget") == 0 || qstrcmp(Class, "QFrame") == 0 ||
         qobject_cast<const QGroupBox*>(Control) != nullptr;
}

// What lies where by design:
// - the browser control lies below the main window's bottom edge, never seen;
// - the busy and the idle picture share one place, one of them shown at a time;
// - a status text lies on the lowered frame of its field, wholly inside it.
bool LiesOutsideByDesign(const QWidget* Control) { return Control == Form1->WebBrowser1; }

const QFrame* FieldOf(const QWidget* Control) {
  if (Control == Form1->Label3) return Form1->Bevel2;
  if (Control == Form1->Label4) return Form1->Bevel1;
  return nullptr;
}

bool OverlapByDesign(const QWidget* First, const QWidget* Second) {
  const std::pair<const QWidget*, const QWidget*> Pairs[] = {{Form1->Image1, Form1->Image2},
                                                             {Form1->Label3, Form1->Bevel2},
                                                             {Form1->Label4, Form1->Bevel1}};
  for (const auto& [One, Other] : Pairs) {
    if ((First == One && Second == Other) || (First == Other && Second == One)) return true;
  }
  return false;
}

// Where a container's controls may lie: a panel's inside, a group box's inside below its title;
// a group box without a title is a plain frame that its controls may cover, as the Site Manager's
// list covers its group's frame.
QRect Inside(const QWidget* Container) {
  auto* Group = qobject_cast<const QGroupBox*>(Container);
  if (Container->isWindow() || (Group && Group->title().isEmpty())) return Container->rect();
  return Container->contentsRect();
}

void ExpectCaptionFits(const QWidget* Control) {
  const QFontMetrics Metrics = Control->fontMetrics();
  if (auto* Button = qobject_cast<const QPushButton*>(Control)) {
    QStyleOptionButton Option;
    Option.initFrom(Button);
    Option.text = Button->text();
    Option.icon = Button->icon();
    Option.iconSize = Button->iconSize();
    const QRect Contents =
        Button->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Button);
    const int Needed = Metrics.horizontalAdvance(Button->text()) +
                       (Button->icon().isNull() ? 0 : Button->iconSize().width() + 4);
    EXPECT_LE(Needed, Contents.width()) << Name(Control).toStdString();
  } else if (auto* Radio = qobject_cast<const QRadioButton*>(Control)) {
    QStyleOptionButton Option;
    Option.initFrom(Radio);
    Option.text = Radio->text();
    const QRect Contents =
        Radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Radio);
    EXPECT_LE(Metrics.horizontalAdvance(Radio->text()), Contents.width())
        << Radio->text().toStdString();
    EXPECT_LE(Metrics.height(), Radio->height()) << Radio->text().toStdString();
  } else if (auto* Wrapped = qobject_cast<const QLabel*>(Control);
             Wrapped && Wrapped->wordWrap() && !Wrapped->text().isEmpty()) {
    // A message in lines: all of its lines fit.
    EXPECT_LE(Wrapped->heightForWidth(Wrapped->contentsRect().width()),
              Wrapped->contentsRect().height())
        << Wrapped->text().toStdString();
  } else if (auto* Label = qobject_cast<const QLabel*>(Control);
             Label && !Label->text().isEmpty() && !FieldOf(Label)) {
    EXPECT_LE(Metrics.horizontalAdvance(Label->text()), Label->contentsRect().width())
        << Label->text().toStdString();
    EXPECT_LE(Metrics.height(), Label->contentsRect().height()) << Label->text().toStdString();
  } else if (auto* Choices = qobject_cast<const QComboBox*>(Control)) {
    QStyleOptionComboBox Option;
    Option.initFrom(Choices);
    Option.frame = true;
    const QRect Field = Choices->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                         QStyle::SC_ComboBoxEditField, Choices);
    EXPECT_LE(Metrics.height(), Field.height()) << Name(Control).toStdString();
  } else if (auto* Edit = qobject_cast<const QLineEdit*>(Control)) {
    QStyleOptionFrame Option;
    Option.initFrom(Edit);
    Option.lineWidth = Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Edit);
    const QRect Field = Edit->style()->subElementRect(QStyle::SE_LineEditContents, &Option, Edit);
    EXPECT_LE(Metrics.height(), Field.height()) << Name(Control).toStdString();
  }
}

// Checks the controls placed in Container, and those in the containers among them.
void ExpectTidy(const QWidget* Container) {
  QList<const QWidget*> Shown;
  for (const QWidget* Control : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (Control->isVisible() && !LiesOutsideByDesign(Control)) Shown << Control;
  }
  for (const QWidget* Control : Shown) {
    SCOPED_TRACE(Name(Control).toStdString());
    EXPECT_TRUE(Inside(Container).contains(Control->geometry()))
        << "inside " << Name(Container).toStdString();
    if (const QFrame* Field = FieldOf(Control)) {
      EXPECT_TRUE(Field->geometry()
                      .marginsRemoved(QMargins(Field->frameWidth(), Field->frameWidth(),
                                               Field->frameWidth(), Field->frameWidth()))
                      .contains(Control->geometry()))
          << "on its field";
    }
    ExpectCaptionFits(Control);
    if (IsContainer(Control)) ExpectTidy(Control);
  }
  for (qsizetype First = 0; First < Shown.size(); ++First) {
    for (qsizetype Second = First + 1; Second < Shown.size(); ++Second) {
      if (OverlapByDesign(Shown[First], Shown[Second])) continue;
      EXPECT_FALSE(Shown[First]->geometry().intersects(Shown[Second]->geometry()))
          << Name(Shown[First]).toStdString() << " and " << Name(Shown[Second]).toStdString();
    }
  }
}

class LayoutTest : public WindowFixture {
 protected:
  // Draws Window as the screen would show it, keeps the drawing beside the test, and checks it.
  static void Check(QWidget* Window, const char* WindowName, const char* State) {
    SCOPED_TRACE(std::string(WindowName) + " " + State);
    const QString Scale = QString::number(qRound(Window->devicePixelRatioF() * 96));
    const QPixmap Drawing = Window->grab();
    EXPECT_FALSE(Drawing.isNull());
    Drawing.save(QStringLiteral("layout-%1-%2-%3dpi.png").arg(WindowName, State, Scale));
    ExpectTidy(Window);
    EXPECT_FALSE(Window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Window->minimumSize(), Window->maximumSize());
  }
};

TEST_F(LayoutTest, EveryWindowIsTidyIdleAndBusy) {
  StartProgram("http://www.a-rather-long-site-name.test/with/a/path/\r\nhttp://b.test/\r\n");
  for (QWidget* Window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
    Window->show();
  }
  Form3->Edit1->setText(QStringLiteral("http://www.example.test/"));
  Check(Form1, "main", "idle");
  Check(Form2, "sites", "shown");
  Check(Form3, "add", "shown");

  // The longest status texts: a long keyword, and the tenth result page.
  const QString Keyword(60, QLatin1Char('k'));
  for (int Page = 0; Page < 9; ++Page) Serve(Keyword.toLatin1(), Page, {"http://b.test/"});
  Serve(Keyword.toLatin1(), 9, FakeSearchService::Hanging());
  bool Checked = false;
  AtRequest(10, [&] {
    Checked = true;
    EXPECT_TRUE(Form1->Image1->isVisible());
    Check(Form1, "main", "busy");
    Form1->Button3->click();
  });
  Form1->Edit2->setText(Keyword);
  Form1->RadioButton10->setChecked(true);
  Form1->Button1Click();
  EXPECT_TRUE(Checked);
}

// The main window's line with the longest description a site's settings make, and the settings
// dialog with the longest message under each box.
TEST_F(LayoutTest, SearchSettingsAreTidy) {
  ASSERT_TRUE(SetSiteSettings(
      "http://site.test/",
      {TSearchSettings::TDevice::Phone, "GB", "pt-BR",
       "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch,Wales,United Kingdom"}));
  StartProgram();
  ASSERT_FALSE(Form1->SettingsLabel->text().isEmpty());
  Check(Form1, "main", "settings");

  Form2->show();
  Form2->ListBox1->setCurrentRow(0);
  Form2->SettingsButton->click();
  TSiteSettingsDialog* Dialog = Form2->SettingsDialog;
  Dialog->CountryBox->setText(QStringLiteral("Deutschland"));
  Dialog->LanguageBox->setText(QStringLiteral("Deutsch-Schweiz"));
  Dialog->LocationBox->setText(QStringLiteral("Sankt Gallen,,Schweiz"));
  Dialog->OkClick();
  ASSERT_FALSE(Dialog->LocationMessage->text().isEmpty());
  Check(Dialog, "settings", "refused");
  Dialog->LocationBox->setText(QString(201, QLatin1Char('x')));
  Dialog->OkClick();
  Check(Dialog, "settings", "long");
}

}  // namespace

// The sites' search settings: their store in the settings file, the settings dialog, the Site
// Manager's Settings... button and Delete, and the main window's line that tells how the chosen
// site is searched.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/Forms.h"
#include "app/SearchEngines.h"
#include "app/Unit1.h"
#include "search/SearchEngine.h"
#include "sites/SiteListBox.h"
#include "sites/SiteSettings.h"
#include "sites/SiteSettingsDialog.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"
#include "tests/sites/SitesFixture.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/StubEngine.h"

static void PrintTo(const TSearchSettings& Settings, std::ostream* Out) {
  *Out << DeviceName(Settings.Device).toStdString() << " \"" << Settings.Country.toStdString()
       << "\" \"" << Settings.Language.toStdString() << "\" \"" << Settings.Location.toStdString()
       << "\"";
}

namespace {

const QString SettingsFile = QStringLiteral("quillon.ini");
constexpr auto Desktop = TSearchSettings::TDevice::Desktop;
constexpr auto Phone = TSearchSettings::TDevice::Phone;
const TSearchSettings InMunich{Phone, "DE", "de", "Munich,Bavaria,Germany"};
const TSearchSettings InFrance{Desktop, "FR", "fr", ""};

// The rules the program checks the settings with: its search engine's.
const TSearchSettingsRules& EngineRules() { return SearchEngine().SettingsRules(); }

QString UnsavedMessage(const QString& Path) {
  return QStringLiteral("The search settings could not be saved in %1.").arg(Path);
}

// Each site keeps its own settings beside the other settings of the file; new settings replace
// the old, and the default ones remove the site's entry.
TEST_F(SitesTest, StoreKeepsEachSitesSettings) {
  WriteData(SettingsFile, "[General]\nSearchDepth=5\n");
  const QByteArray NotUtf8("http://caf\xe9.test/");
  const TSearchSettings InBrazil{Desktop, "", "pt-BR", ""};
  ASSERT_TRUE(SetSiteSettings("http://a.test/", InMunich));
  ASSERT_TRUE(SetSiteSettings("http://b.test/", InFrance));
  ASSERT_TRUE(SetSiteSettings(NotUtf8, InBrazil));
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), InMunich);
  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()), InFrance);
  EXPECT_EQ(SiteSettings(NotUtf8, EngineRules()), InBrazil);
  EXPECT_EQ(SiteSettings("http://A.test/", EngineRules()), TSearchSettings());
  EXPECT_EQ(SiteSettings("", EngineRules()), TSearchSettings());

  ASSERT_TRUE(SetSiteSettings("http://a.test/", InFrance));
  ASSERT_TRUE(SetSiteSettings("http://b.test/", TSearchSettings()));
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), InFrance);
  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()), TSearchSettings());
  EXPECT_EQ(SiteSettings(NotUtf8, EngineRules()), InBrazil);
  const QByteArray File = ReadData(SettingsFile);
  EXPECT_FALSE(File.contains("b.test")) << File.toStdString();
  EXPECT_TRUE(File.contains("SearchDepth=5")) << File.toStdString();
}

struct EditedCase : coretest::TNamedCase {
  const char* Entry;  // the entry's lines in the file, beside its site
  TSearchSettings Read;
};

class EditedSettingsTest : public SitesTest, public ::testing::WithParamInterface<EditedCase> {};

// A file edited by hand: a value the checks refuse makes the whole entry the default, so that no
// search is made with it; a value they take is read in the form they keep.
TEST_P(EditedSettingsTest, ReadsOnlyWhatTheChecksTake) {
  WriteData(SettingsFile, QByteArray("[SiteSettings]\n1\\Site=http://b.test/\n1\\Country=FR\n"
                                     "2\\Site=http://a.test/\n") +
                              GetParam().Entry + "size=2\n");
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), GetParam().Read);
  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()),
            (TSearchSettings{Desktop, "FR", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditedSettingsTest,
    ::testing::Values(
        EditedCase{"AsKept",
                   "2\\Device=phone\n2\\Country=DE\n2\\Language=de\n"
                   "2\\Location=\"Munich,Bavaria,Germany\"\n",
                   InMunich},
        EditedCase{"TakenValuesInTheKeptForm",
                   "2\\Device=Phone\n2\\Country=\" de\"\n2\\Language=PT-br\n",
                   {Phone, "DE", "pt-BR", ""}},
        EditedCase{"UnquotedLocation",
                   "2\\Device=phone\n2\\Location=Munich, Bavaria,Germany\n",
                   {Phone, "", "", "Munich,Bavaria,Germany"}},
        EditedCase{"NoDeviceIsTheDesktop", "2\\Country=DE\n", {Desktop, "DE", "", ""}},
        EditedCase{"UnknownDevice", "2\\Device=tablet\n2\\Country=DE\n", {}},
        EditedCase{"RefusedCountry", "2\\Device=phone\n2\\Country=XX\n", {}},
        EditedCase{"RefusedLanguage", "2\\Device=phone\n2\\Language=german\n", {}},
        EditedCase{"RefusedLocation", "2\\Device=phone\n2\\Location=\"Munich,,Germany\"\n", {}}),
    [](const ::testing::TestParamInfo<EditedCase>& Info) { return std::string(Info.param.Name); });

TEST_F(SitesTest, StoreThatCannotWriteSaysWhyAndKeepsNothing) {
  BlockData(SettingsFile);
  const TResult<void> Kept = SetSiteSettings("http://a.test/", InMunich);
  EXPECT_EQ(Kept.Error(), UnsavedMessage(DataPath(SettingsFile)));
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), TSearchSettings());
  // The default for a site without an entry writes nothing, and so cannot fail.
  EXPECT_TRUE(SetSiteSettings("http://b.test/", TSearchSettings()));
}

// The file is read with the rules given, whatever engine's they are: here a stub engine's, which
// take a country that the program's engine refuses and refuse one that it takes.
TEST_F(SitesTest, StoreReadsWhatTheRulesGivenTake) {
  WriteData(SettingsFile,
            "[SiteSettings]\n1\\Site=http://a.test/\n1\\Country=xx\n"
            "2\\Site=http://b.test/\n2\\Country=DE\nsize=2\n");
  const TStubSettingsRules Stub;
  EXPECT_EQ(SiteSettings("http://a.test/", Stub), (TSearchSettings{Desktop, "XX", "", ""}));
  EXPECT_EQ(SiteSettings("http://b.test/", Stub), TSearchSettings());
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), TSearchSettings());
  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()),
            (TSearchSettings{Desktop, "DE", "", ""}));
}

// The dialog checks with the rules it is made with, shows their messages, and keeps the values
// in the form they give.
TEST_F(SitesTest, DialogChecksWithTheRulesItIsMadeWith) {
  const TStubSettingsRules Stub;
  TSiteSettingsDialog Dialog(Stub);
  Dialog.OpenOn("http://a.test/", QStringLiteral("http://a.test/"));
  Dialog.CountryBox->setText(QStringLiteral("DE"));
  Dialog.LanguageBox->setText(QStringLiteral(" QQ"));
  Dialog.LocationBox->setText(QStringLiteral("Nowhere, Stubland"));
  Dialog.OkClick();
  EXPECT_EQ(Dialog.CountryMessage->text(), "Stub takes XX alone, not \"DE\".");
  EXPECT_EQ(Dialog.LanguageMessage->text(), "");
  EXPECT_EQ(Dialog.LocationMessage->text(), "");
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(SiteSettings("http://a.test/", Stub), TSearchSettings());

  Dialog.CountryBox->setText(QStringLiteral("xx"));
  Dialog.OkClick();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(SiteSettings("http://a.test/", Stub),
            (TSearchSettings{Desktop, "XX", "qq", "Nowhere,Stubland"}));
  ExpectReports({});
}

// The program's windows over the sites a, b and c, the Site Manager shown; b searched from Munich
// as a phone, c from France.
class SiteSettingsTest : public SitesTest {
 protected:
  void SetUp() override {
    SitesTest::SetUp();
    WriteData(QStringLiteral("sitelist.dat"), "http://a.test/\nhttp://b.test/\nhttp://c.test/\n");
    ASSERT_TRUE(SetSiteSettings("http://b.test/", InMunich));
    ASSERT_TRUE(SetSiteSettings("http://c.test/", InFrance));
    CreateForms();
    Form2->show();
  }

  // Opens the settings of the site listed at Index, as the user does.
  static TSiteSettingsDialog* OpenSettings(int Index) {
    Form2->ListBox1->setCurrentRow(Index);
    QTest::mouseClick(Form2->SettingsButton, Qt::LeftButton);
    return Form2->SettingsDialog;
  }
  static QStringList Messages() {
    const TSiteSettingsDialog* Dialog = Form2->SettingsDialog;
    return {Dialog->CountryMessage->text(), Dialog->LanguageMessage->text(),
            Dialog->LocationMessage->text()};
  }
  static TSearchSettings Shown() {
    const TSiteSettingsDialog* Dialog = Form2->SettingsDialog;
    return {static_cast<TSearchSettings::TDevice>(Dialog->DeviceBox->currentIndex()),
            Dialog->CountryBox->text(), Dialog->LanguageBox->text(), Dialog->LocationBox->text()};
  }
  static void Type(TSiteSettingsDialog* Dialog, const TSearchSettings& Settings) {
    Dialog->DeviceBox->setCurrentIndex(static_cast<int>(Settings.Device));
    Dialog->CountryBox->setText(Settings.Country);
    Dialog->LanguageBox->setText(Settings.Language);
    Dialog->LocationBox->setText(Settings.Location);
  }
};

TEST_F(SiteSettingsTest, SettingsButtonOpensTheSelectedSitesSettings) {
  // Nothing selected: nothing opens.
  Form2->ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  QTest::mouseClick(Form2->SettingsButton, Qt::LeftButton);
  EXPECT_FALSE(Form2->SettingsDialog->isVisible());

  TSiteSettingsDialog* Dialog = OpenSettings(1);
  ASSERT_TRUE(Dialog->isVisible());
  EXPECT_EQ(Dialog->windowTitle(), "Search settings of http://b.test/");
  EXPECT_EQ(Dialog->Site(), "http://b.test/");
  EXPECT_EQ(Shown(), InMunich);
  EXPECT_EQ(Dialog->DeviceBox->itemText(1), "Phone");
  EXPECT_EQ(Dialog->CountryBox->placeholderText(), "DE");
  EXPECT_EQ(Dialog->LanguageBox->placeholderText(), "de");
  EXPECT_EQ(Dialog->LocationBox->placeholderText(), "Munich,Bavaria,Germany");
  EXPECT_TRUE(Dialog->isModal());
  Dialog->CancelClick();

  // Enter on the focused button opens them too.
  Form2->ListBox1->setCurrentRow(0);
  QTest::keyClick(Form2->SettingsButton, Qt::Key_Return);
  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_EQ(Shown(), TSearchSettings());
  EXPECT_FALSE(Form3->isVisible());
}

struct BoxCase : coretest::TNamedCase {
  QLineEdit* TSiteSettingsDialog::*Box;
  int Message;  // the message's place in Messages()
  TResult<QString> (TSearchSettingsRules::*Check)(const QString&) const;
  const char* Typed;
  const char* Kept;  // what the box shows once it is left; nullptr: the value is refused
};

class SettingsBoxTest : public SiteSettingsTest, public ::testing::WithParamInterface<BoxCase> {};

// Leaving a box checks its value: a taken one is shown as it is kept, a refused one gets the
// check's message under its box alone, until a taken value replaces it.
TEST_P(SettingsBoxTest, ChecksTheValueOnLeavingTheBox) {
  const BoxCase& Case = GetParam();
  TSiteSettingsDialog* Dialog = OpenSettings(0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
  QLineEdit* Box = Dialog->*Case.Box;
  Box->setFocus();
  QTest::keyClicks(Box, Case.Typed);
  QTest::keyClick(Box, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), Box);

  QStringList Expected(3);
  if (Case.Kept) {
    EXPECT_EQ(Box->text(), Case.Kept);
  } else {
    EXPECT_EQ(Box->text(), Case.Typed);
    Expected[Case.Message] = (EngineRules().*Case.Check)(QString::fromUtf8(Case.Typed)).Error();
    EXPECT_FALSE(Expected[Case.Message].isEmpty());
  }
  EXPECT_EQ(Messages(), Expected);
  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), TSearchSettings());

  // Enter checks the box too, and neither keeps nor closes.
  Box->setFocus();
  Box->clear();
  QTest::keyClick(Box, Qt::Key_Return);
  EXPECT_EQ(Messages(), QStringList(3));
  EXPECT_TRUE(Dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SettingsBoxTest,
    ::testing::Values(
        BoxCase{"CountryInCapitals", &TSiteSettingsDialog::CountryBox, 0,
                &TSearchSettingsRules::CheckedCountry, " de ", "DE"},
        BoxCase{"CountryUnknown", &TSiteSettingsDialog::CountryBox, 0,
                &TSearchSettingsRules::CheckedCountry, "XX", nullptr},
        BoxCase{"CountryName", &TSiteSettingsDialog::CountryBox, 0,
                &TSearchSettingsRules::CheckedCountry, "Germany", nullptr},
        BoxCase{"LanguageWithRegion", &TSiteSettingsDialog::LanguageBox, 1,
                &TSearchSettingsRules::CheckedLanguage, "PT-br", "pt-BR"},
        BoxCase{"LanguageName", &TSiteSettingsDialog::LanguageBox, 1,
                &TSearchSettingsRules::CheckedLanguage, "german", nullptr},
        BoxCase{"LocationSpaced", &TSiteSettingsDialog::LocationBox, 2,
                &TSearchSettingsRules::CheckedLocation, "Munich, Bavaria , Germany",
                "Munich,Bavaria,Germany"},
        BoxCase{"LocationWithAnEmptyPart", &TSiteSettingsDialog::LocationBox, 2,
                &TSearchSettingsRules::CheckedLocation, "Munich,,Germany", nullptr},
        BoxCase{"LocationTooLong", &TSiteSettingsDialog::LocationBox, 2,
                &TSearchSettingsRules::CheckedLocation,
                "Munich,Bavaria,Germany,Munich,Bavaria,Germany,Munich,Bavaria,Germany,Munich,"
                "Bavaria,Germany,Munich,Bavaria,Germany,Munich,Bavaria,Germany,Munich,Bavaria,"
                "Germany,Munich,Bavaria,Germany,Munich,Bavaria,Germany,Munich,Bavaria,Germany",
                nullptr}),
    [](const ::testing::TestParamInfo<BoxCase>& Info) { return std::string(Info.param.Name); });

// Ok checks every box again, typed values left or not, and keeps them in the form they are kept,
// the phone chosen; only the site's own settings change.
TEST_F(SiteSettingsTest, OkKeepsTheCheckedSettingsAndCloses) {
  TSiteSettingsDialog* Dialog = OpenSettings(0);
  QSignalSpy Kept(Dialog, &TSiteSettingsDialog::Kept);
  Type(Dialog, {Phone, "de ", "DE", " Munich,Bavaria, Germany"});
  Dialog->OkButton->click();

  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), InMunich);
  EXPECT_EQ(SiteSettings("http://c.test/", EngineRules()), InFrance);
  EXPECT_EQ(Kept.size(), 1);
  EXPECT_EQ(Kept.value(0).value(0).toByteArray(), "http://a.test/");

  // The default settings remove the site's entry.
  OpenSettings(2);
  Type(Dialog, TSearchSettings());
  QTest::keyClick(Dialog->OkButton, Qt::Key_Return);
  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_EQ(SiteSettings("http://c.test/", EngineRules()), TSearchSettings());
  EXPECT_FALSE(ReadData(SettingsFile).contains("c.test"));
  ExpectReports({});
}

// With a value refused, Ok shows every refusal, puts the focus in the first refused box and keeps
// nothing.
TEST_F(SiteSettingsTest, OkWithARefusedValueKeepsNothing) {
  TSiteSettingsDialog* Dialog = OpenSettings(1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
  QSignalSpy Kept(Dialog, &TSiteSettingsDialog::Kept);
  Type(Dialog, {Desktop, "FR", "french", "Paris,,France"});
  Dialog->OkButton->click();

  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_EQ(Messages(), (QStringList{"", EngineRules().CheckedLanguage("french").Error(),
                                     EngineRules().CheckedLocation("Paris,,France").Error()}));
  EXPECT_EQ(QApplication::focusWidget(), Dialog->LanguageBox);
  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()), InMunich);
  EXPECT_EQ(Kept.size(), 0);
}

// Cancel, Esc wherever the focus is, and the close box keep nothing; the dialog opens again on
// the settings kept, without the messages it showed.
TEST_F(SiteSettingsTest, CancelKeepsNothing) {
  TSiteSettingsDialog* Dialog = Form2->SettingsDialog;
  const std::function<void()> Cancels[] = {
      [Dialog] { QTest::mouseClick(Dialog->CancelButton, Qt::LeftButton); },
      [Dialog] { QTest::keyClick(Dialog->CountryBox, Qt::Key_Escape); },
      [Dialog] { QTest::keyClick(Dialog->OkButton, Qt::Key_Escape); },
      [Dialog] { Dialog->close(); }};
  for (const std::function<void()>& Cancel : Cancels) {
    OpenSettings(1);
    Type(Dialog, {Desktop, "XX", "fr", ""});
    QTest::keyClick(Dialog->CountryBox, Qt::Key_Return);
    ASSERT_FALSE(Messages().join("").isEmpty());
    Cancel();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()), InMunich);
    OpenSettings(1);
    EXPECT_EQ(Shown(), InMunich);
    EXPECT_EQ(Messages(), QStringList(3));
    Dialog->CancelClick();
  }
  // Ctrl+Esc is not Esc.
  OpenSettings(1);
  QTest::keyClick(Dialog->CountryBox, Qt::Key_Escape, Qt::ControlModifier);
  EXPECT_TRUE(Dialog->isVisible());
}

TEST_F(SiteSettingsTest, OkThatCannotWriteReportsAndStaysOpen) {
  TSiteSettingsDialog* Dialog = OpenSettings(0);
  Type(Dialog, InFrance);
  BlockData(SettingsFile);
  Dialog->OkButton->click();
  ExpectReports({UnsavedMessage(DataPath(SettingsFile))});
  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_EQ(Shown(), InFrance);
}

struct DeleteCase : coretest::TNamedCase {
  QByteArray SiteFile;
  int Deleted;
  QByteArray SavedFile;
  TSearchSettings Left;  // the settings of b once deleted
};

class DeleteSettingsTest : public SitesTest, public ::testing::WithParamInterface<DeleteCase> {};

// Deleting a site deletes its settings, unless the list holds the same entry once more; the
// other sites keep theirs, and the site list file keeps its form.
TEST_P(DeleteSettingsTest, DeleteTakesTheSettingsAlong) {
  const DeleteCase& Case = GetParam();
  WriteData(QStringLiteral("sitelist.dat"), Case.SiteFile);
  ASSERT_TRUE(SetSiteSettings("http://a.test/", InFrance));
  ASSERT_TRUE(SetSiteSettings("http://b.test/", InMunich));
  CreateForms();
  Form2->show();
  Form2->ListBox1->setCurrentRow(Case.Deleted);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);

  EXPECT_EQ(SiteSettings("http://b.test/", EngineRules()), Case.Left);
  EXPECT_EQ(SiteSettings("http://a.test/", EngineRules()), InFrance);
  EXPECT_EQ(ReadData(QStringLiteral("sitelist.dat")), Case.SavedFile);
  ExpectReports({});
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DeleteSettingsTest,
    ::testing::Values(
        DeleteCase{"OneEntry", "http://a.test/\nhttp://b.test/\n", 1, "http://a.test/\r\n", {}},
        DeleteCase{"TwoEntries", "http://a.test/\nhttp://b.test/\nhttp://b.test/\n", 1,
                   "http://a.test/\r\nhttp://b.test/\r\n", InMunich}),
    [](const ::testing::TestParamInfo<DeleteCase>& Info) { return std::string(Info.param.Name); });

// The main window's line follows the chosen site, the settings the dialog keeps, and a Delete that
// changes the choice.
TEST_F(SiteSettingsTest, MainWindowTellsHowTheChosenSiteIsSearched) {
  const QLabel* Line = Form1->SettingsLabel;
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://a.test/");
  EXPECT_EQ(Line->text(), "");
  Form1->ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(Line->text(), "Searched as a phone in Munich, in German");
  Form1->ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(Line->text(), "Searched in France, in French");

  TSiteSettingsDialog* Dialog = OpenSettings(2);
  Type(Dialog, {Phone, "", "", ""});
  Dialog->OkButton->click();
  EXPECT_EQ(Line->text(), "Searched as a phone");
  // Settings kept for another site leave the line as it is.
  Dialog = OpenSettings(0);
  Type(Dialog, InFrance);
  Dialog->OkButton->click();
  EXPECT_EQ(Line->text(), "Searched as a phone");

  Form2->ListBox1->setCurrentRow(2);
  QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(Form1->ComboBox1->currentText(), "http://a.test/");
  EXPECT_EQ(Line->text(), "Searched in France, in French");
}

// At start, the line tells of the site chosen at the last close.
TEST_F(SitesTest, MainWindowStartsWithTheSettingsOfTheSiteChosenAtTheLastClose) {
  WriteData(QStringLiteral("sitelist.dat"), "http://a.test/\nhttp://b.test/\n");
  ASSERT_TRUE(SetSiteSettings("http://b.test/", InMunich));
  CreateForms();
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->FormClose();
  DestroyForms();
  CreateForms();
  EXPECT_EQ(Form1->SettingsLabel->text(), "Searched as a phone in Munich, in German");
}

}  // namespace

/*
 * Builds the search-settings dialog at fixed pixel positions, checks the typed settings and stores
 * them for one site. The constructor lays out a device box and three text boxes, each with a
 * caption and a red message label below it. CheckedBoxes pairs each text box with its message
 * label and the rules' check, so the same pairing serves the check when the focus leaves a box and
 * the check at Ok. OpenOn must run before Ok: it sets ShownSite, which OkClick stores the settings
 * for, and fills the boxes from SiteSettings.
 */
#include "sites/SiteSettingsDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/ErrorReport.h"
#include "platform/WindowPlacement.h"
#include "sites/SiteSettings.h"
#include "sites/ToolWindow.h"

namespace {
constexpr int DialogWidth = 460;
// The captions stand left of the boxes; a message stands under its box, three lines high.
constexpr int CaptionLeft = 8;
constexpr int CaptionWidth = 72;
constexpr int BoxLeft = 88;
// 460 − 88 − 8 = 364 pixels, leaving an 8-pixel margin on the right.
constexpr int BoxWidth = DialogWidth - BoxLeft - 8;
constexpr int BoxHeight = 21;
constexpr int MessageHeight = 42;
// Each row is box, gap, message, gap: 21 + 2 + 42 + 2 = 67 pixels.
constexpr int RowHeight = BoxHeight + 2 + MessageHeight + 2;
constexpr int FirstBoxTop = 38;
// Three rows below the first box, then a 4-pixel gap: 38 + 3 × 67 + 4 = 243; the dialog is then
// 243 + 25 + 8 = 276 pixels high.
constexpr int ButtonTop = FirstBoxTop + 3 * RowHeight + 4;
constexpr int ButtonWidth = 75;
constexpr int ButtonGap = 13;
constexpr int ButtonHeight = 25;
// Centres both buttons and their gap: (460 − 150 − 13) / 2 = 148 by integer division, so Cancel
// starts at 148 + 75 + 13 = 236.
constexpr int OkLeft = (DialogWidth - 2 * ButtonWidth - ButtonGap) / 2;
constexpr QSize DialogSize(DialogWidth, ButtonTop + ButtonHeight + 8);

QLabel* NewCaption(QWidget* Parent, const QString& Caption, int BoxTop) {
  auto* Label = new QLabel(Caption, Parent);
  // Set 4 pixels below the box's top so that the 13-pixel caption lines up with the box's text.
  Label->setGeometry(CaptionLeft, BoxTop + 4, CaptionWidth, 13);
  return Label;
}
}  // namespace

TSiteSettingsDialog::TSiteSettingsDialog(const TSearchSettingsRules& SettingsRules, QWidget* Parent)
    : QWidget(Parent), Rules(SettingsRules) {
  SetUpToolWindow(this, QStringLiteral("Search settings"), DialogSize, QStringLiteral("Verdana"));
  // While it is open, its site stays in the window that opened it: it cannot be deleted there.
  setWindowModality(Qt::WindowModal);
  DeviceLabel = NewCaption(this, QStringLiteral("Device:"), 8);
  DeviceBox = new QComboBox(this);
  DeviceBox->setGeometry(BoxLeft, 8, 120, BoxHeight);
  // The item order must match TSearchSettings::TDevice: OpenOn turns the device into an index and
  // OkClick turns the index back into a device.
  DeviceBox->addItems({QStringLiteral("Desktop"), QStringLiteral("Phone")});
  DeviceLabel->setBuddy(DeviceBox);
  CountryBox = NewBox(CountryLabel, CountryMessage, QStringLiteral("Country:"),
                      QStringLiteral("DE"), FirstBoxTop);
  LanguageBox = NewBox(LanguageLabel, LanguageMessage, QStringLiteral("Language:"),
                       QStringLiteral("de"), FirstBoxTop + RowHeight);
  LocationBox = NewBox(LocationLabel, LocationMessage, QStringLiteral("Location:"),
                       QStringLiteral("Munich,Bavaria,Germany"), FirstBoxTop + 2 * RowHeight);
  OkButton =
      MakePictureButton(this, QStringLiteral("Ok"), QStringLiteral(":/assets/double-check.png"),
                        QRect(OkLeft, ButtonTop, ButtonWidth, ButtonHeight));
  CancelButton = MakePictureButton(
      this, QStringLiteral("Cancel"), QStringLiteral(":/assets/cross.png"),
      QRect(OkLeft + ButtonWidth + ButtonGap, ButtonTop, ButtonWidth, ButtonHeight));
  setTabOrder(DeviceBox, CountryBox);
  setTabOrder(CountryBox, LanguageBox);
  setTabOrder(LanguageBox, LocationBox);
  setTabOrder(LocationBox, OkButton);
  setTabOrder(OkButton, CancelButton);

  // Checked is captured by value; it holds only pointers to widgets that the dialog owns, so the
  // copy stays usable for as long as the dialog exists.
  for (const TCheckedBox& Checked : CheckedBoxes()) {
    connect(Checked.Box, &QLineEdit::editingFinished, this, [this, Checked] { CheckBox(Checked); });
  }
  connect(OkButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OkClick(); }); });
  connect(CancelButton, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { CancelClick(); }); });
}

QLineEdit* TSiteSettingsDialog::NewBox(QLabel*& Label, QLabel*& Message, const QString& Caption,
                                       const QString& Example, int Top) {
  auto* Box = new QLineEdit(this);
  Box->setGeometry(BoxLeft, Top, BoxWidth, BoxHeight);
  Box->setPlaceholderText(Example);
  Label = NewCaption(this, Caption, Top);
  Label->setBuddy(Box);
  Message = new QLabel(this);
  Message->setGeometry(BoxLeft, Top + BoxHeight + 2, BoxWidth, MessageHeight);
  Message->setTextFormat(Qt::PlainText);
  Message->setWordWrap(true);
  Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette Colours = Message->palette();
  // Dark red text sets the messages apart from the captions.
  Colours.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  Message->setPalette(Colours);
  return Box;
}

std::array<TSiteSettingsDialog::TCheckedBox, 3> TSiteSettingsDialog::CheckedBoxes() const {
  // Built anew on each call from the member pointers; this order (country, language, location)
  // decides which refused box OkClick puts the focus in.
  return {{{CountryBox, CountryMessage, &TSearchSettingsRules::CheckedCountry},
           {LanguageBox, LanguageMessage, &TSearchSettingsRules::CheckedLanguage},
           {LocationBox, LocationMessage, &TSearchSettingsRules::CheckedLocation}}};
}

bool TSiteSettingsDialog::CheckBox(const TCheckedBox& Checked) const {
  const TResult<QString> Value = (Rules.*Checked.Check)(Checked.Box->text());
  // A message longer than its place shows the whole of it as its tool tip.
  Checked.Message->setText(Value.Error());
  Checked.Message->setToolTip(Value.Error());
  // A taken value is written back only when it differs from the text, for example a country typed
  // as "de" becomes "DE"; a box already in that form is left alone.
  if (Value && Checked.Box->text() != *Value) Checked.Box->setText(*Value);
  return Value.Ok();
}

void TSiteSettingsDialog::OpenOn(const QByteArray& Site, const QString& Shown) {
  ShownSite = Site;
  setWindowTitle(QStringLiteral("Search settings of ") + Shown);
  // SiteSettings gives the defaults for a site without an entry or with values the rules refuse,
  // so refused values stored by hand never reach the boxes.
  const TSearchSettings Settings = SiteSettings(Site, Rules);
  DeviceBox->setCurrentIndex(static_cast<int>(Settings.Device));
  CountryBox->setText(Settings.Country);
  LanguageBox->setText(Settings.Language);
  LocationBox->setText(Settings.Location);
  for (const TCheckedBox& Checked : CheckedBoxes()) {
    // Clears the messages left from an earlier site or an earlier opening.
    Checked.Message->clear();
    Checked.Message->setToolTip({});
  }
  BringToFront(this);
  DeviceBox->setFocus(Qt::ActiveWindowFocusReason);
}

void TSiteSettingsDialog::OkClick() {
  QLineEdit* FirstRefused = nullptr;
  for (const TCheckedBox& Checked : CheckedBoxes()) {
    // Every box is checked, so each refused one shows its message; FirstRefused keeps only the
    // first in CheckedBoxes order.
    if (!CheckBox(Checked) && !FirstRefused) FirstRefused = Checked.Box;
  }
  if (FirstRefused) {
    FirstRefused->setFocus(Qt::OtherFocusReason);
    return;
  }
  TSearchSettings Settings;
  Settings.Device = static_cast<TSearchSettings::TDevice>(DeviceBox->currentIndex());
  // The texts are read after CheckBox, so they are in the form that the rules gave back.
  Settings.Country = CountryBox->text();
  Settings.Language = LanguageBox->text();
  Settings.Location = LocationBox->text();
  // Stored under ShownSite, the site of the last OpenOn, not the list's current selection.
  const TResult<void> Stored = SetSiteSettings(ShownSite, Settings);
  if (!Stored) {
    ReportError(Stored.Error());
    return;
  }
  // Reached only after a successful store; the dialog is hidden before Kept is emitted.
  hide();
  emit Kept(ShownSite);
}

void TSiteSettingsDialog::CancelClick() { hide(); }

void TSiteSettingsDialog::keyPressEvent(QKeyEvent* Event) {
  if (IsPlainKeyPress(Event) && Event->key() == Qt::Key_Escape) {
    // Clicking the button goes through its clicked connection, the same path as a mouse click on
    // Cancel.
    CancelButton->click();
  } else {
    QWidget::keyPressEvent(Event);
  }
}

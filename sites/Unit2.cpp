/*
 * Builds the Site Manager window and acts on the shared site list it is given. The controls sit at
 * fixed positions inside a client area inset by BorderWidth on each side, and each button's
 * clicked signal leads to one of the click handlers below. The list is loaded once, at the end of
 * the constructor, after the list box and buttons exist. Deleting an entry removes it from the
 * list, then drops its search settings if no copy remains, then writes the list.
 */
#include "sites/Unit2.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ErrorReport.h"
#include "platform/WindowPlacement.h"
#include "sites/SiteList.h"
#include "sites/SiteListBox.h"
#include "sites/SiteSettings.h"
#include "sites/SiteSettingsDialog.h"
#include "sites/ToolWindow.h"
#include "sites/Unit3.h"

TForm2* Form2 = nullptr;

namespace {
constexpr int BorderWidth = 10;
constexpr QSize ClientSize(379, 209);
}  // namespace

TForm2::TForm2(TSiteList& SiteList, const TSearchSettingsRules& SettingsRules, QWidget* Parent)
    : QWidget(Parent), Sites(SiteList) {
  // The client area plus a 10-pixel border on each side: 379 + 20 by 209 + 20 = 399 × 229.
  SetUpToolWindow(this, QStringLiteral("Site Manager"),
                  ClientSize + QSize(2 * BorderWidth, 2 * BorderWidth),
                  QStringLiteral("MS Sans Serif"));
  auto* ClientArea = new QWidget(this);
  ClientArea->setGeometry(QRect(QPoint(BorderWidth, BorderWidth), ClientSize));

  GroupBox1 = new QGroupBox(ClientArea);
  GroupBox1->setGeometry(0, 0, 377, 177);
  Label1 = new QLabel(QStringLiteral("List of web addresses:"), GroupBox1);
  Label1->setGeometry(8, 12, 150, 13);
  ListBox1 = new SiteListBox(Sites, GroupBox1);
  ListBox1->setGeometry(0, 27, 377, 150);
  BitBtn1 = MakePictureButton(ClientArea, QStringLiteral("Add"),
                              QStringLiteral(":/assets/check.png"), QRect(0, 184, 81, 25));
  BitBtn2 = MakePictureButton(ClientArea, QStringLiteral("Delete"),
                              QStringLiteral(":/assets/cross.png"), QRect(96, 184, 81, 25));
  // Between Delete and Close, where the window left room.
  SettingsButton = MakePictureButton(ClientArea, QStringLiteral("Settings..."), QString(),
                                     QRect(188, 184, 97, 25));
  BitBtn3 = MakePictureButton(ClientArea, QStringLiteral("Close"),
                              QStringLiteral(":/assets/walk.png"), QRect(296, 184, 83, 25));
  // Made as this window's child, so its window modality blocks this window while it is open.
  SettingsDialog = new TSiteSettingsDialog(SettingsRules, this);
  setTabOrder(ListBox1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, SettingsButton);
  setTabOrder(SettingsButton, BitBtn3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
  connect(SettingsButton, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { SettingsButtonClick(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn3Click(); }); });

  RunGuarded([this] { FormCreate(); });
}

void TForm2::FormCreate() { Sites.Load(); }

// Uses the global Form3, which must point to the Add dialog before Add is clicked.
void TForm2::BitBtn1Click() { BringToFront(Form3); }

void TForm2::BitBtn2Click() {
  const int Selected = ListBox1->SelectedIndex();
  if (Selected < 0) return;
  // The entry is copied before Remove, since afterwards the index no longer names it.
  const QByteArray Entry = Sites.Entry(Selected);
  Sites.Remove(Selected);
  if (!IsListed(Entry)) ForgetSettings(Entry);
  // The list is written whether or not forgetting the settings failed.
  Sites.Save();
}

bool TForm2::IsListed(const QByteArray& Entry) const {
  for (int Index = 0; Index < Sites.Count(); ++Index)
    if (Sites.Entry(Index) == Entry) return true;
  return false;
}

void TForm2::ForgetSettings(const QByteArray& Entry) {
  // Default settings make SetSiteSettings drop the site's entry, or write nothing when it has
  // none.
  const TResult<void> Forgotten = SetSiteSettings(Entry, TSearchSettings());
  if (!Forgotten) ReportError(Forgotten.Error());
}

void TForm2::SettingsButtonClick() {
  const int Selected = ListBox1->SelectedIndex();
  if (Selected < 0) return;
  // Entry is the key the settings are kept under; Shown is only the text for the dialog's title.
  SettingsDialog->OpenOn(Sites.Entry(Selected), Sites.Shown(Selected));
}

void TForm2::BitBtn3Click() { hide(); }

void TForm2::keyPressEvent(QKeyEvent* Event) {
  const bool Plain = IsPlainKeyPress(Event);
  // Key_Return is the main keyboard's key and Key_Enter the keypad's; both press Add.
  if (Plain && (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
    BitBtn1->click();
  } else if (Plain && Event->key() == Qt::Key_Escape) {
    BitBtn3->click();
  } else {
    QWidget::keyPressEvent(Event);
  }
}

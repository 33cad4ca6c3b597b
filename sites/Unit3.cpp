/*
 * Builds the Add new site dialog and adds a checked address to the shared site list. BitBtn1Click
 * refuses text that IsSiteAddress rejects with an error box, converts the rest with SiteAddress,
 * skips an address that Find already locates, and otherwise inserts it as local 8-bit bytes and
 * saves the list.
 */
#include "sites/Unit3.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "platform/ErrorReport.h"
#include "platform/MessageBox.h"
#include "sites/SiteAddress.h"
#include "sites/SiteList.h"
#include "sites/ToolWindow.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TSiteList& SiteList, QWidget* Parent) : QWidget(Parent), Sites(SiteList) {
  SetUpToolWindow(this, QStringLiteral("Add new site"), QSize(298, 87), QStringLiteral("Verdana"));
  Label1 = new QLabel(QStringLiteral("Web site (e.g https://www.example.com/):"), this);
  Label1->setGeometry(8, 8, 265, 13);
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(8, 24, 281, 21);
  // Lifts QLineEdit's default limit of 32767 characters, so a long address is not cut.
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  BitBtn1 = MakePictureButton(this, QStringLiteral("Ok"),
                              QStringLiteral(":/assets/double-check.png"), QRect(64, 56, 75, 25));
  BitBtn2 = MakePictureButton(this, QStringLiteral("Cancel"), QStringLiteral(":/assets/cross.png"),
                              QRect(152, 56, 75, 25));
  setTabOrder(Edit1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
}

void TForm3::BitBtn1Click() {
  const QString Typed = Edit1->text();
  if (!IsSiteAddress(Typed)) {
    ShowErrorMessage(
        QStringLiteral("URL must start with \"http://\" or \"https://\" and end with a /"));
    return;
  }
  const QString Address = SiteAddress(Typed);
  // A duplicate returns silently: the dialog stays open and keeps the typed text.
  if (Sites.Find(Address) != -1) return;
  Sites.Insert(Address.toLocal8Bit());
  Edit1->clear();
  Sites.Save();
  hide();
}

void TForm3::BitBtn2Click() { hide(); }

void TForm3::showEvent(QShowEvent* Event) {
  // The focus is set before the base handler runs, on every showing and not only the first.
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
  QWidget::showEvent(Event);
}

void TForm3::keyPressEvent(QKeyEvent* Event) {
  if (IsPlainKeyPress(Event) && Event->key() == Qt::Key_Escape) {
    BitBtn2->click();
  } else {
    QWidget::keyPressEvent(Event);
  }
}

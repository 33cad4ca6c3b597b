#include "sites/Unit2.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/Unit1.h"
#include "htmlparser/StringList.h"
#include "platform/DataPaths.h"
#include "platform/ErrorReport.h"
#include "platform/WindowPlacement.h"
#include "sites/SiteListBox.h"
#include "sites/ToolWindow.h"
#include "sites/Unit3.h"

TForm2* Form2 = nullptr;

namespace {
const QString SiteFileName = QStringLiteral("sitelist.dat");
constexpr int BorderWidth = 10;
constexpr QSize ClientSize(379, 209);
}  // namespace

TForm2::TForm2(QWidget* Parent) : QWidget(Parent) {
  SetUpToolWindow(this, QStringLiteral("Site Manager"),
                  ClientSize + QSize(2 * BorderWidth, 2 * BorderWidth),
                  QStringLiteral("MS Sans Serif"));
  auto* ClientArea = new QWidget(this);
  ClientArea->setGeometry(QRect(QPoint(BorderWidth, BorderWidth), ClientSize));

  GroupBox1 = new QGroupBox(ClientArea);
  GroupBox1->setGeometry(0, 0, 377, 177);
  Label1 = new QLabel(QStringLiteral("List of web addresses"), GroupBox1);
  Label1->setGeometry(8, 12, 102, 13);
  ListBox1 = new SiteListBox(GroupBox1);
  ListBox1->setGeometry(0, 27, 377, 150);
  BitBtn1 = MakePictureButton(ClientArea, QStringLiteral("Add"),
                              QStringLiteral(":/assets/check.png"), QRect(0, 184, 81, 25));
  BitBtn2 = MakePictureButton(ClientArea, QStringLiteral("Delete"),
                              QStringLiteral(":/assets/cross.png"), QRect(96, 184, 81, 25));
  BitBtn3 = MakePictureButton(ClientArea, QStringLiteral("Close"),
                              QStringLiteral(":/assets/walk.png"), QRect(296, 184, 83, 25));
  setTabOrder(ListBox1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, BitBtn3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn3Click(); }); });

  RunGuarded([this] { FormCreate(); });
}

void TForm2::FormCreate() {
  if (QFileInfo::exists(QFile::decodeName(DataFilePath(SiteFileName).c_str()))) LoadSiteList();
  RefreshSiteChoices();
}

void TForm2::BitBtn1Click() { BringToFront(Form3); }

void TForm2::BitBtn2Click() {
  int Selected = ListBox1->SelectedIndex();
  if (Selected < 0) return;
  ListBox1->Remove(Selected);
  RefreshSiteChoices();
  SaveSiteList();
}

void TForm2::BitBtn3Click() { hide(); }

void TForm2::LoadSiteList() {
  StringList Lines;
  try {
    Lines.LoadFromFile(DataFilePath(SiteFileName));
  } catch (const EFOpenError&) {
    KeepUnreadFile = true;
    throw;
  }
  for (int Index = 0; Index < Lines.Count(); ++Index) {
    const std::string& Line = Lines[Index];
    ListBox1->Insert(QByteArray(Line.data(), static_cast<qsizetype>(Line.size())));
  }
}

void TForm2::RefreshSiteChoices() {
  QComboBox* Choices = Form1->ComboBox1;
  const QSignalBlocker Quiet(Choices);
  Choices->clear();
  for (int Index = 0; Index < ListBox1->Count(); ++Index) {
    Choices->addItem(ListBox1->item(Index)->text(), ListBox1->Entry(Index));
  }
  if (Choices->count() > 0) Choices->setCurrentIndex(0);
}

void TForm2::SaveSiteList() {
  StringList Lines;
  for (int Index = 0; Index < ListBox1->Count(); ++Index) {
    Lines.Add(ListBox1->Entry(Index).toStdString());
  }
  Lines.SaveToFile(DataFilePath(SiteFileName));
  KeepUnreadFile = false;
}

void TForm2::SaveSiteListAtClose() {
  if (!KeepUnreadFile) SaveSiteList();
}

void TForm2::keyPressEvent(QKeyEvent* Event) {
  const bool Plain =
      (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
      Qt::NoModifier;
  if (Plain && (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
    BitBtn1->click();
  } else if (Plain && Event->key() == Qt::Key_Escape) {
    BitBtn2->click();
  } else {
    QWidget::keyPressEvent(Event);
  }
}

std::string ChosenSite() {
  const QComboBox* Choices = Form1->ComboBox1;
  if (Choices->currentIndex() < 0) return {};
  return Choices->currentData().toByteArray().toStdString();
}

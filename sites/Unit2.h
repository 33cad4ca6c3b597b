#pragma once

#include <QWidget>
#include <string>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class SiteListBox;

// The Site Manager: the sorted list of the user's web sites, kept in "sitelist.dat" and copied
// into the main window's site selector.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* Parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel* Label1;
  SiteListBox* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  void FormCreate();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  void LoadSiteList();
  void RefreshSiteChoices();
  void SaveSiteList();
  // The main window's close: saves the list, unless "sitelist.dat" existed but could not be read
  // at start-up and nothing has been saved since, so that the empty list never replaces it.
  void SaveSiteListAtClose();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  bool KeepUnreadFile = false;
};

extern TForm2* Form2;

// The chosen site of the main window's site selector, as the bytes of its entry; empty when none
// is chosen.
std::string ChosenSite();

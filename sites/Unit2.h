#pragma once

#include <QWidget>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class SiteListBox;
class TSiteList;

// The Site Manager: shows the site list, deletes its selected entry and opens the Add new site
// dialog. Every change is written to "sitelist.dat" at once.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(TSiteList& SiteList, QWidget* Parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel* Label1;
  SiteListBox* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  // The creation: loads the site list from "sitelist.dat", if there is one. A file that cannot be
  // read goes to the central error report and leaves the list empty.
  void FormCreate();
  // Add: shows the Add new site dialog and brings it to the front, without waiting for it.
  void BitBtn1Click();
  // Delete: removes the selected entry and writes the file; with nothing selected it does nothing.
  void BitBtn2Click();
  // Close, and the close box: hides the window; nothing is written.
  void BitBtn3Click();

 protected:
  // Enter presses Add (or the button that has the focus). Esc presses Close, whatever has the
  // focus: a key so often pressed to get out of a window only hides it, and never deletes a site.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  TSiteList& Sites;
};

extern TForm2* Form2;

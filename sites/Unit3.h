#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TSiteList;

// The Add new site dialog: checks a typed web site address, brings it into the site list's form
// and adds it to the site list.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(TSiteList& SiteList, QWidget* Parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // Ok: refuses (with the error box) a text that begins with neither "http://" nor "https://", or
  // holds no ".", ignores one whose SiteAddress (the entry it would become) the list holds already
  // without regard to case, and otherwise inserts that SiteAddress, empties the address box,
  // writes "sitelist.dat" and hides the dialog.
  // A file that cannot be written goes to the central error report and leaves the dialog open.
  void BitBtn1Click();
  // Cancel, and the close box: hides the dialog; the address box keeps its text.
  void BitBtn2Click();

 protected:
  // Each time the dialog opens, the focus is in the address box, so that typing goes there.
  void showEvent(QShowEvent* Event) override;
  // Esc presses Cancel, whatever has the focus.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  TSiteList& Sites;
};

extern TForm3* Form3;

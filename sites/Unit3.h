#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Add new site dialog: checks a typed web site address, brings it into the site list's form
// and adds it to the Site Manager's list.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* Parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  void BitBtn1Click();
  void BitBtn2Click();
};

extern TForm3* Form3;

// The address as the site list keeps it: the typed text up to and including its last "/", or the
// whole text followed by "/" when that last "/" is one of "http://" or the one directly behind it.
QString SiteAddress(const QString& Typed);

#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// The main window: site selector, keyword boxes, search depth, result list and status bar.
// (Skeleton: the full window is being built.)
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);

  QComboBox* ComboBox1;
  QLineEdit* Edit2;
  QLineEdit* Edit4;
  QLineEdit* Edit3;
  QLineEdit* Edit5;

  void FormCreate();
  void FormClose();
};

extern TForm1* Form1;

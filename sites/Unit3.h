#pragma once

#include <QWidget>

// The Add new site dialog. (Skeleton: the full dialog is being built.)
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* Parent = nullptr);
};

extern TForm3* Form3;

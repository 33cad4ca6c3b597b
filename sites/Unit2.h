#pragma once

#include <QWidget>

// The Site Manager: the sorted list of the user's web sites, kept in "sitelist.dat".
// (Skeleton: the full window is being built.)
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* Parent = nullptr);

  void LoadSiteList();
  void RefreshSiteChoices();
  void SaveSiteList();
};

extern TForm2* Form2;

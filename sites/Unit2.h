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
  // The main window's close: saves the list unless the file could not be read at start-up.
  void SaveSiteListAtClose();
};

extern TForm2* Form2;

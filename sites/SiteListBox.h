#pragma once

#include <QListWidget>

class TSiteList;

// The list box of the Site Manager: shows the site list, entry for entry in the list's order, and
// follows every change that the list announces.
class SiteListBox : public QListWidget {
  Q_OBJECT

 public:
  SiteListBox(const TSiteList& SiteList, QWidget* Parent = nullptr);

  // The index of the selected entry, or -1 when none is selected.
  int SelectedIndex() const;

 private:
  void ShowEntry(int Index);
  void ShowAll();

  const TSiteList& Sites;
};

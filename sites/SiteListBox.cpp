/*
 * Shows a TSiteList as a single-selection, non-editable list whose rows mirror the entries index
 * for index by following the list's Inserted, Removed and Reset signals.
 */
#include "sites/SiteListBox.h"

#include "sites/SiteList.h"

namespace {
constexpr int EntryHeight = 13;
}

SiteListBox::SiteListBox(const TSiteList& SiteList, QWidget* Parent)
    : QListWidget(Parent), Sites(SiteList) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  connect(&Sites, &TSiteList::Inserted, this, &SiteListBox::ShowEntry);
  // The taken item is deleted here because takeItem hands ownership back to the caller.
  connect(&Sites, &TSiteList::Removed, this, [this](int Index) { delete takeItem(Index); });
  connect(&Sites, &TSiteList::Reset, this, &SiteListBox::ShowAll);
  ShowAll();
}

void SiteListBox::ShowEntry(int Index) {
  auto* Item = new QListWidgetItem(Sites.Shown(Index));
  Item->setSizeHint(QSize(0, EntryHeight));
  insertItem(Index, Item);
}

void SiteListBox::ShowAll() {
  clear();
  for (int Index = 0; Index < Sites.Count(); ++Index) ShowEntry(Index);
}

int SiteListBox::SelectedIndex() const {
  const QList<QListWidgetItem*> Selected = selectedItems();
  // Gives the selected row, which matches the entry's index, or -1 when nothing is selected.
  return Selected.isEmpty() ? -1 : row(Selected.first());
}

#include "sites/SiteListBox.h"

#include <QLocale>

namespace {
constexpr int EntryHeight = 13;
}

SiteListBox::SiteListBox(QWidget* Parent) : QListWidget(Parent), Collator(QLocale()) {
  Collator.setCaseSensitivity(Qt::CaseInsensitive);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
}

int SiteListBox::CompareTexts(const QString& Left, const QString& Right) const {
  if (Left.isEmpty() || Right.isEmpty()) return int(!Left.isEmpty()) - int(!Right.isEmpty());
  return Collator.compare(Left, Right);
}

void SiteListBox::Insert(const QByteArray& Entry) {
  QString Shown = QString::fromLocal8Bit(Entry);
  int Low = 0;
  int High = count();
  while (Low < High) {
    int Middle = Low + (High - Low) / 2;
    if (CompareTexts(Shown, item(Middle)->text()) < 0) {
      High = Middle;
    } else {
      Low = Middle + 1;
    }
  }
  auto* Item = new QListWidgetItem(Shown);
  Item->setData(Qt::UserRole, Entry);
  Item->setSizeHint(QSize(0, EntryHeight));
  insertItem(Low, Item);
}

int SiteListBox::Find(const QString& Text) const {
  for (int Index = 0; Index < count(); ++Index) {
    if (item(Index)->text().compare(Text, Qt::CaseInsensitive) == 0) return Index;
  }
  return -1;
}

void SiteListBox::Remove(int Index) { delete takeItem(Index); }

int SiteListBox::Count() const { return count(); }

int SiteListBox::SelectedIndex() const {
  const QList<QListWidgetItem*> Selected = selectedItems();
  return Selected.isEmpty() ? -1 : row(Selected.first());
}

QByteArray SiteListBox::Entry(int Index) const {
  return item(Index)->data(Qt::UserRole).toByteArray();
}

#pragma once

#include <QByteArray>
#include <QCollator>
#include <QListWidget>
#include <QString>

// The list box of the Site Manager: it keeps its entries sorted, ascending and without regard to
// case by the user's locale, the empty text first. Each entry keeps its bytes as they were given;
// the box shows them as local 8-bit text.
class SiteListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit SiteListBox(QWidget* Parent = nullptr);

  // Adds the entry at its sorted place, after the entries that sort equal to it.
  void Insert(const QByteArray& Entry);
  // The index of the first entry equal to the whole Text without regard to case, or -1.
  int Find(const QString& Text) const;
  void Remove(int Index);
  int Count() const;
  // The index of the selected entry, or -1 when none is selected.
  int SelectedIndex() const;
  QByteArray Entry(int Index) const;

 private:
  int CompareTexts(const QString& Left, const QString& Right) const;

  QCollator Collator;
};

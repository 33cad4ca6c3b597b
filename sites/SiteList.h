#pragma once

#include <QByteArray>
#include <QCollator>
#include <QList>
#include <QObject>
#include <QString>

#include "sites/DataFile.h"

// The user's list of web sites, kept in "sitelist.dat". The list is always sorted: ascending,
// without regard to case, by the user's locale, the empty text first. Each entry keeps the bytes
// it was given; it is shown as local 8-bit text. Every change is announced, so that the windows
// that show the list follow it.
class TSiteList : public QObject {
  Q_OBJECT

 public:
  TSiteList();

  int Count() const;
  const QByteArray& Entry(int Index) const;
  // The entry as the windows show it.
  QString Shown(int Index) const;

  // Adds the entry at its sorted place, after the entries that sort equal to it.
  void Insert(const QByteArray& Entry);
  void Remove(int Index);
  // The index of the first entry whose shown text equals the whole Text without regard to case,
  // or -1.
  int Find(const QString& Text) const;

  static inline const QString FileName = QStringLiteral("sitelist.dat");

  // Replaces the entries by the lines of "sitelist.dat", each at its sorted place; without the
  // file the list stays as it is and nothing is announced. A file that exists but cannot be read
  // throws EFOpenError and is then kept, and so is one read only in part: see SaveAtClose. First
  // removes what interrupted saves of the file left.
  void Load();
  // Whether Load found a NUL byte in the file and so took only the lines before it.
  bool ReadInPart() const;
  // Writes the entries to "sitelist.dat", one line each, in the list's order.
  void Save();
  // The main window's close: saves the list, unless "sitelist.dat" could not be read, or was read
  // only in part, by Load and nothing has been saved since, so that what the list lacks of that
  // file is never lost.
  void SaveAtClose();

 signals:
  void Inserted(int Index);
  void Removed(int Index);
  // Load replaced every entry.
  void Reset();
  // After each of the three above: the list is not what it was.
  void Changed();

 private:
  int SortedPlace(const QByteArray& Entry) const;
  int CompareTexts(const QString& Left, const QString& Right) const;

  QList<QByteArray> Entries;
  QCollator Collator;
  TDataFileRead Read;
};

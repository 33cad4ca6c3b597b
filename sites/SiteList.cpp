/*
 * Holds the site entries as raw bytes in sorted order, comparing their local 8-bit decodings with
 * a case-insensitive collator of the default locale. Insert, Remove and Load keep that order and
 * each emits its own signal followed by Changed. Save writes the entries and clears the keep flag
 * that Load may have set, which SaveAtClose checks.
 */
#include "sites/SiteList.h"

#include <QLocale>

#include "htmlparser/StringList.h"
#include "platform/DataPaths.h"
#include "sites/DataFile.h"

TSiteList::TSiteList() : Collator(QLocale()) { Collator.setCaseSensitivity(Qt::CaseInsensitive); }

int TSiteList::Count() const { return static_cast<int>(Entries.size()); }

const QByteArray& TSiteList::Entry(int Index) const { return Entries.at(Index); }

QString TSiteList::Shown(int Index) const { return QString::fromLocal8Bit(Entries.at(Index)); }

int TSiteList::CompareTexts(const QString& Left, const QString& Right) const {
  // An empty text sorts before every other: Left empty and Right not gives 0 - 1 = -1, and both
  // empty give 0.
  if (Left.isEmpty() || Right.isEmpty()) return int(!Left.isEmpty()) - int(!Right.isEmpty());
  return Collator.compare(Left, Right);
}

int TSiteList::SortedPlace(const QByteArray& Entry) const {
  const QString Text = QString::fromLocal8Bit(Entry);
  int Low = 0;
  int High = Count();
  while (Low < High) {
    const int Middle = Low + (High - Low) / 2;
    // An equal comparison moves Low past Middle, so the place lands after all equal entries;
    // inserting "A.com" into "", "a.com", "b.com" gives 2.
    if (CompareTexts(Text, Shown(Middle)) < 0) {
      High = Middle;
    } else {
      Low = Middle + 1;
    }
  }
  return Low;
}

void TSiteList::Insert(const QByteArray& Entry) {
  const int Place = SortedPlace(Entry);
  Entries.insert(Place, Entry);
  emit Inserted(Place);
  emit Changed();
}

void TSiteList::Remove(int Index) {
  Entries.removeAt(Index);
  emit Removed(Index);
  emit Changed();
}

int TSiteList::Find(const QString& Text) const {
  for (int Index = 0; Index < Count(); ++Index) {
    if (Shown(Index).compare(Text, Qt::CaseInsensitive) == 0) return Index;
  }
  return -1;
}

void TSiteList::Load() {
  StringList Lines;
  if (!ReadDataFile(DataFilePath(FileName), Lines, Read)) return;
  // Cleared only once the file was read; a missing file returns early, and a throw leaves the
  // entries as they were.
  Entries.clear();
  for (int Index = 0; Index < Lines.Count(); ++Index) {
    const std::string& Line = Lines[Index];
    const QByteArray Entry(Line.data(), static_cast<qsizetype>(Line.size()));
    Entries.insert(SortedPlace(Entry), Entry);
  }
  emit Reset();
  emit Changed();
}

bool TSiteList::ReadInPart() const { return Read.PartRead; }

void TSiteList::Save() {
  StringList Lines;
  for (const QByteArray& Entry : Entries) Lines.Add(Entry.toStdString());
  Lines.SaveToFile(DataFilePath(FileName));
  Read.KeepFileAsItIs = false;
}

void TSiteList::SaveAtClose() {
  if (!Read.KeepFileAsItIs) Save();
}

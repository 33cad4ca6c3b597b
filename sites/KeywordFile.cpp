/*
 * Keeps the lines of "keys.dat" as raw bytes and gives the boxes their decoded, possibly shortened
 * text. Load must run first; Save maps each box's text back to bytes, reusing the line that was
 * read whenever the box still shows it.
 */
#include "sites/KeywordFile.h"

#include <QByteArray>
#include <algorithm>

#include "platform/DataPaths.h"
#include "sites/DataFile.h"

namespace {
QString LineText(const std::string& Line) {
  return QString::fromLocal8Bit(Line.data(), static_cast<qsizetype>(Line.size()));
}

// The line as a keyword box shows it: its beginning, when it is longer than a box holds.
QString ShownText(const std::string& Line) { return LineText(Line).left(TKeywordFile::BoxLength); }
}  // namespace

bool TKeywordFile::Load() { return ReadDataFile(DataFilePath(FileName), Lines, Read); }

bool TKeywordFile::ReadInPart() const { return Read.PartRead; }

bool TKeywordFile::HoldsLongKeyword() const {
  // Only the first four lines count; lines past them are never shown or saved.
  for (int Index = 0; Index < std::min(Lines.Count(), KeywordCount); ++Index) {
    if (LineText(Lines[Index]).size() > BoxLength) return true;
  }
  return false;
}

QString TKeywordFile::Keyword(int Index) const { return ShownText(Lines[Index]); }

std::string TKeywordFile::SavedBytes(int Index, const QString& Text) const {
  // Returns the whole line that was read, beyond BoxLength too, so a 40000-character keyword shown
  // as its first 32767 characters survives a box that was not changed.
  if (Index < Lines.Count() && ShownText(Lines[Index]) == Text) return Lines[Index];
  return Text.toLocal8Bit().toStdString();
}

bool TKeywordFile::Changed(const TTexts& Texts) const {
  for (int Index = 0; Index < KeywordCount; ++Index) {
    const QString Shown = Index < Lines.Count() ? ShownText(Lines[Index]) : QString();
    if (Texts[static_cast<size_t>(Index)] != Shown) return true;
  }
  return false;
}

void TKeywordFile::Save(const TTexts& Texts) const {
  // A kept file is rewritten only after an edit: two lines read before a NUL, with boxes still
  // showing them and two empty boxes, means no write.
  if (Read.KeepFileAsItIs && !Changed(Texts)) return;
  StringList Saved;
  for (int Index = 0; Index < KeywordCount; ++Index) {
    Saved.Add(SavedBytes(Index, Texts[static_cast<size_t>(Index)]));
  }
  Saved.SaveToFile(DataFilePath(FileName));
}

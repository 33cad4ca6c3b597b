#include "sites/KeywordFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "platform/DataPaths.h"

namespace {
const QString KeywordFileName = QStringLiteral("keys.dat");

QString ShownText(const std::string& Line) {
  return QString::fromLocal8Bit(Line.data(), static_cast<qsizetype>(Line.size()));
}
}  // namespace

bool TKeywordFile::Load() {
  const std::string Path = DataFilePath(KeywordFileName);
  if (!QFileInfo::exists(QFile::decodeName(Path.c_str()))) return false;
  try {
    Lines.LoadFromFile(Path);
  } catch (const EFOpenError&) {
    KeepUnreadFile = true;
    throw;
  }
  return true;
}

QString TKeywordFile::Keyword(int Index) const { return ShownText(Lines[Index]); }

std::string TKeywordFile::SavedBytes(int Index, const QString& Text) const {
  if (Index < Lines.Count() && ShownText(Lines[Index]) == Text) return Lines[Index];
  return Text.toLocal8Bit().toStdString();
}

void TKeywordFile::Save(const TTexts& Texts) const {
  if (KeepUnreadFile) return;
  StringList Saved;
  for (int Index = 0; Index < KeywordCount; ++Index) {
    Saved.Add(SavedBytes(Index, Texts[static_cast<size_t>(Index)]));
  }
  Saved.SaveToFile(DataFilePath(KeywordFileName));
}

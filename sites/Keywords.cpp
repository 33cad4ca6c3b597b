/*
 * Restores and saves the four keyword boxes of Form1 directly, keeping each box's restored bytes
 * as a dynamic property on the box so that SaveKeywords can write them back unchanged while the
 * text is untouched. KeepUnreadFile carries a read failure from RestoreKeywords to SaveKeywords.
 */
#include "sites/Keywords.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <array>

#include "app/Unit1.h"
#include "htmlparser/StringList.h"
#include "platform/DataPaths.h"

namespace {
const QString KeywordFileName = QStringLiteral("keys.dat");
// The bytes a box was filled with, kept on the box itself.
const char* const RestoredBytes = "quillonRestoredBytes";

bool KeepUnreadFile = false;

std::array<QLineEdit*, 4> KeywordBoxes() {
  return {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5};
}

void FillBox(QLineEdit* Box, const std::string& Line) {
  const QByteArray Bytes(Line.data(), static_cast<qsizetype>(Line.size()));
  Box->setText(QString::fromLocal8Bit(Bytes));
  Box->setProperty(RestoredBytes, Bytes);
}

std::string BoxBytes(const QLineEdit* Box) {
  const QVariant Restored = Box->property(RestoredBytes);
  // The bytes are reused only while the box text equals their decoding; any edit falls back to the
  // local 8-bit encoding of the new text.
  if (Restored.isValid() && QString::fromLocal8Bit(Restored.toByteArray()) == Box->text()) {
    return Restored.toByteArray().toStdString();
  }
  return Box->text().toLocal8Bit().toStdString();
}
}  // namespace

void RestoreKeywords() {
  // Cleared first, so an earlier failed restore no longer blocks saving once a later one succeeds
  // or finds no file.
  KeepUnreadFile = false;
  const std::string Path = DataFilePath(KeywordFileName);
  if (!QFileInfo::exists(QFile::decodeName(Path.c_str()))) return;
  StringList Lines;
  try {
    Lines.LoadFromFile(Path);
  } catch (const EFOpenError&) {
    KeepUnreadFile = true;
    throw;
  }
  int Line = 0;
  for (QLineEdit* Box : KeywordBoxes()) FillBox(Box, Lines[Line++]);
}

void SaveKeywords() {
  if (KeepUnreadFile) return;
  StringList Lines;
  for (const QLineEdit* Box : KeywordBoxes()) Lines.Add(BoxBytes(Box));
  Lines.SaveToFile(DataFilePath(KeywordFileName));
}

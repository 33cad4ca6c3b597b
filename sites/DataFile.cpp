/*
 * Reads a data file as text lines and records in the caller's Read whether the file must be left
 * untouched when it is saved.
 */
#include "sites/DataFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "htmlparser/StringList.h"

bool ReadDataFile(const std::string& Path, StringList& Lines, TDataFileRead& Read) {
  RemoveStaleTemporaryFiles(Path);
  if (!QFileInfo::exists(QFile::decodeName(Path.c_str()))) return false;
  try {
    Lines.LoadFromFile(Path);
  } catch (const EFOpenError&) {
    // Set before rethrowing, so a caller that catches EFOpenError still finds the file marked to
    // be kept.
    Read.KeepFileAsItIs = true;
    throw;
  }
  Read.PartRead = HoldsNulByte(Path);
  Read.KeepFileAsItIs = Read.PartRead;
  return true;
}

bool HoldsNulByte(const std::string& Path) {
  QFile File(QFile::decodeName(Path.c_str()));
  return File.open(QIODevice::ReadOnly) && File.readAll().contains('\0');
}

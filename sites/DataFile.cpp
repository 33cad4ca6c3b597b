#include "sites/DataFile.h"

#include <QByteArray>
#include <QFile>

bool HoldsNulByte(const std::string& Path) {
  QFile File(QFile::decodeName(Path.c_str()));
  return File.open(QIODevice::ReadOnly) && File.readAll().contains('\0');
}

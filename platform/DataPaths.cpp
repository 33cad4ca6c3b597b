#include "platform/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
QString& ChosenDirectory() {
  static QString Directory;
  return Directory;
}
}  // namespace

QString DataDirectory() {
  const QString& Chosen = ChosenDirectory();
  return Chosen.isEmpty() ? QCoreApplication::applicationDirPath() : Chosen;
}

void SetDataDirectory(const QString& Directory) { ChosenDirectory() = Directory; }

void UseDataDirectoryOfEnvironment() {
  if (const QString Folder = qEnvironmentVariable("QUILLON_DATA_DIR"); !Folder.isEmpty())
    SetDataDirectory(Folder);
}

std::string DataFilePath(const QString& FileName) {
  return QFile::encodeName(QDir(DataDirectory()).filePath(FileName)).toStdString();
}

QString SettingsFilePath() { return QDir(DataDirectory()).filePath(QStringLiteral("quillon.ini")); }

QString DataFolderLockPath() {
  return QDir(DataDirectory()).filePath(QStringLiteral("Quillon.lock"));
}

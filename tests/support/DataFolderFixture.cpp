/*
 * Gives each test a temporary data folder, which SetUp makes the program's data directory and
 * TearDown clears along with the browser variable. The helpers build paths inside the folder,
 * write, read and list its files, and install a shell script as the browser.
 */
#include "tests/support/DataFolderFixture.h"

#include <QDir>
#include <QFile>

#include "platform/DataPaths.h"

void DataFolderFixture::SetUp() {
  ASSERT_TRUE(DataFolder.isValid());
  SetDataDirectory(DataFolder.path());
}

void DataFolderFixture::TearDown() {
  // Unset whether or not UseBrowserScript ran, so no test inherits another's browser.
  qunsetenv("QUILLON_BROWSER");
  SetDataDirectory(QString());
}

QString DataFolderFixture::DataPath(const QString& Name) const {
  return QDir(DataFolder.path()).filePath(Name);
}

void DataFolderFixture::WriteData(const QString& Name, const QByteArray& Bytes) const {
  QFile File(DataPath(Name));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(Bytes), Bytes.size());
}

QByteArray DataFolderFixture::ReadData(const QString& Name) const {
  QFile File(DataPath(Name));
  // EXPECT rather than ASSERT: a failed open is reported with the name, and readAll on the
  // unopened file returns an empty array.
  EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
  return File.readAll();
}

void DataFolderFixture::UseBrowserScript(const QByteArray& Script) const {
  WriteData(QStringLiteral("fake-browser"), "#!/bin/sh\n" + Script + "\n");
  const QString Path = DataPath(QStringLiteral("fake-browser"));
  // Owner read, write and execute, so the shell script can be run by path.
  QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("QUILLON_BROWSER", Path.toLocal8Bit());
}

QStringList DataFolderFixture::DataNames() const {
  return QDir(DataFolder.path())
      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

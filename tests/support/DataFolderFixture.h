#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/QStringPrinter.h"

// Every test has a data folder of its own, which the program takes as its data directory while
// the test runs.
class DataFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString DataPath(const QString& Name) const;
  void WriteData(const QString& Name, const QByteArray& Bytes) const;
  QByteArray ReadData(const QString& Name) const;
  // The names in the data folder, sorted.
  QStringList DataNames() const;
  // Writes a shell script of Script's lines into the data folder and names it as the browser
  // (QUILLON_BROWSER) until the test ends.
  void UseBrowserScript(const QByteArray& Script) const;

  QTemporaryDir DataFolder;
};

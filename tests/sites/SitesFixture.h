#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/support/DataFolderFixture.h"
#include "tests/support/MessageBoxCatcher.h"

// Every test has a data folder of its own and a catcher that records and closes every message
// box; the test writes the data files it needs and then starts the program's windows.
class SitesTest : public DataFolderFixture {
 protected:
  void TearDown() override;

  bool DataExists(const QString& Name) const;
  // Puts a folder where the data file belongs, so that it can be neither read nor written.
  void BlockData(const QString& Name) const;
  // Puts the file back in place of the folder.
  void UnblockData(const QString& Name, const QByteArray& Bytes) const;

  // The report texts for a data file replaced by a folder.
  QString OpenFailure(const QString& Name) const;
  QString CreateFailure(const QString& Name) const;

  // Checks that exactly these boxes were shown, each titled Title with the error icon and "OK".
  void ExpectBoxes(const QString& Title, const QStringList& Texts) const;
  void ExpectReports(const QStringList& Texts) const;

  // What the Site Manager's list and the main window's site selector show.
  static QStringList SiteListShown();
  static QStringList SiteChoicesShown();
  // The main window's keyword boxes, left to right.
  static QStringList KeywordBoxes();
  static void TypeKeywords(const QStringList& Keywords);

  MessageBoxCatcher Catcher;
};

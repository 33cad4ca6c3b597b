#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/FakeSearchService.h"
#include "tests/support/MessageBoxCatcher.h"

// The program's windows over a data folder of their own, searching the fake service.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the site list, then creates the windows and shows the main window.
  void StartProgram(const QByteArray& SiteList = "http://site.test/\r\n");

  // The request target of the result page PageIndex for a keyword already percent-encoded.
  static QByteArray Target(const QByteArray& EncodedKeyword, int PageIndex);
  // Serves a result page with these result links at the target of that page.
  void Serve(const QByteArray& EncodedKeyword, int PageIndex, const QList<QByteArray>& Links);
  void Serve(const QByteArray& EncodedKeyword, int PageIndex, const FakeResponse& Response);

  // The rows of the result list, each as its four column texts.
  static QList<QStringList> Rows();
  // Checks that the main window is in its idle state.
  static void ExpectIdle();
  QByteArray DataFile(const char* Name) const;

  QTemporaryDir DataFolder;
  FakeSearchService Service;
  MessageBoxCatcher Catcher;
};

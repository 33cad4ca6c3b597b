#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QStringList>
#include <functional>

#include "fakeservice/FakeSearchService.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ScriptedPageSource.h"

// The program's windows over a data folder of their own, searching the fake service through the
// browser, or, once a test has chosen so (UseScriptedPages), taking their pages from a scripted
// page source that answers as the service would.
class WindowFixture : public DataFolderFixture {
 public:
  // The request target of the result page PageIndex for a keyword already percent-encoded.
  static constexpr auto Target = &FakeSearchService::SearchTarget;
  // A port on 127.0.0.1 where nothing listens.
  static quint16 ClosedPort();
  // What a page source gives for a page that the service answers with Response, as late as the
  // service answers: a page, an error status, no answer for one that hangs, no body for a document
  // without one; always the desktop's page, never a phone's.
  static TScriptedAnswer ScriptedAnswerOf(const FakeResponse& Response);

 protected:
  void SetUp() override;
  void TearDown() override;

  // From now on, the main window takes its pages from Scripted, and Serve, AtRequest and
  // SearchTargets script and read Scripted in place of the service. Called before StartProgram.
  void UseScriptedPages();
  // Writes the site list, then creates the windows and shows the main window.
  void StartProgram(const QByteArray& SiteList = "http://site.test/\r\n");

  // Serves a result page with these result links at the target of that page.
  void Serve(const QByteArray& EncodedKeyword, int PageIndex, const QList<QByteArray>& Links);
  void Serve(const QByteArray& EncodedKeyword, int PageIndex, const FakeResponse& Response);
  // Searches Keyword (typed in the first box, the others emptied) over the first two result
  // pages, as the user does.
  static void SearchTwoPages(const QString& Keyword = QStringLiteral("cats"));
  // Calls Action once, as soon as the fake service has received Count search requests.
  void AtRequest(int Count, std::function<void()> Action);
  // Calls Action once, right after the page source has reported the first page of a run as loaded.
  static void AtFirstLoad(std::function<void()> Action);
  // The targets of the search requests that reached the service, in order.
  QList<QByteArray> SearchTargets() const;

  // The rows of the result list, each as its first four column texts.
  static QList<QStringList> Rows();
  // The rows' ranks, the last column.
  static QStringList Ranks();
  // The place of a row of the result list, all its columns, in the list's viewport.
  static QRect RowRect(int Row);
  // Selects a row of the result list and double-clicks it, as the user does.
  static void DoubleClick(int Row);
  // Checks that the main window is in its idle state, or in its busy state.
  static void ExpectIdle();
  static void ExpectBusy();
  QByteArray DataFile(const char* Name) const;

  FakeSearchService Service;
  MessageBoxCatcher Catcher;
  TScriptedPageSource Scripted;

 private:
  bool ScriptedPages = false;
};

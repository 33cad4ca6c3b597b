#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "tests/support/DataFolderFixture.h"

// While it lives, the file permissions hold for this thread even when the tests run as root:
// root's right to read and write past them is set aside, and given back at the end.
class PermissionsEnforced {
 public:
  PermissionsEnforced();
  ~PermissionsEnforced();
  PermissionsEnforced(const PermissionsEnforced&) = delete;
  PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

 private:
  __user_cap_data_struct Saved[_LINUX_CAPABILITY_U32S_3] = {};
};

// Runs Statements on the SQLite file Path through a connection of the test's own.
void RunSql(const QString& Path, const QStringList& Statements);
// Stores Run, expecting it to be stored; answers its number.
qint64 StoreRun(const THistoryStore& Store, const THistoryRun& Run);
// A finished run of Site for Keywords at Start, with Rows.
THistoryRun MakeRun(const QByteArray& Site, const QList<QByteArray>& Keywords,
                    const QDateTime& Start, std::vector<THistoryRow> Rows);
// A row for Keyword and Caption; the link is the caption on "http://site.test".
THistoryRow MakeRow(const QByteArray& Keyword, const QByteArray& Caption, int Position,
                    std::optional<int> Rank);
// 6 o'clock UTC of a day of March 2025.
QDateTime Day(int DayOfMarch);

// Every test has a data folder of its own, with the history's file in it.
class HistoryTest : public DataFolderFixture {
 protected:
  void TearDown() override;

  QString HistoryPath() const { return DataPath(QStringLiteral("history.sqlite")); }
  // Makes the data folder read-only, or writable again.
  void SetFolderWritable(bool Writable) const;
  // Leaves the history as a program leaves it when it stops while it stores a run: the runs of
  // "cats" on Site of March 1 and 2 stored, a third run's rows half written into the file and the
  // journal of what they replaced beside it.
  void LeaveHistoryHalfWritten(const QByteArray& Site) const;
};

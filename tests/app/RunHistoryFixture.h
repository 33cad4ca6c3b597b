#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "history/HistoryRecord.h"
#include "tests/support/WindowFixture.h"

// The program's windows against the fake service, and the history in their data folder.
class RunHistoryFixture : public WindowFixture {
 protected:
  QString HistoryPath() const;
  // The stored run numbered Id; a failed test when the history holds none.
  static THistoryRun StoredRun(qint64 Id);
  // The result list's rows, each as its five column texts.
  static QList<QStringList> ShownRows();
  // Rows as the result list shows them.
  static QList<QStringList> RowTexts(const std::vector<THistoryRow>& Rows);
  // Right-clicks the result list at Spot in its viewport, as the user does, and clicks Entry in
  // the menu that opens.
  static void ChooseFromMenu(const QPoint& Spot, const QString& Entry);
  // The middle of a row of the result list, in its viewport.
  static QPoint RowSpot(int Row);
  // A spot of the result list below its rows.
  static QPoint EmptySpot();
};

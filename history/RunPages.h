#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "history/HistoryRecord.h"

class THistoryConnection;

// The parts of a run kept since layout 2, in the transaction of the store or read that calls:
// each keyword's answer, the pages read with their organic results, and the pages' evidence.

// Stores the answers and the pages of Run, stored as the run Id.
void InsertRunPages(THistoryConnection& Connection, qint64 Id, const THistoryRun& Run);
// Reads them back into Run, the run Id.
void ReadRunPages(THistoryConnection& Connection, qint64 Id, THistoryRun& Run);

// Drops the evidence of the pages of Keyword that Site's runs read, but for the newest Kept runs
// of Site that searched Keyword.
void PruneEvidence(THistoryConnection& Connection, const QByteArray& Site,
                   const QByteArray& Keyword, int Kept);

// The organic results of Keyword's pages in the run Id, by rank.
std::vector<THistoryResult> KeywordResults(THistoryConnection& Connection, qint64 Id,
                                           const QByteArray& Keyword);

// Marks as the history keeps them, "x,y,w,h" separated by spaces, and back; a damaged text reads
// as the marks it holds whole.
QString MarksText(const QList<QRect>& Marks);
QList<QRect> MarksFrom(const QString& Text);

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "history/HistoryRecord.h"

// The rows of a result list as text for other programs: CSV files and the clipboard. Every text
// reads as the result list shows it (the program's bytes through QString::fromLocal8Bit).

// The captions of the result list's columns, left to right.
QStringList ResultColumnCaptions();
// A row's texts in the order of those columns; a row without a rank has an empty "Rank".
QStringList ResultRowTexts(const THistoryRow& Row);

// Lines of fields as CSV (RFC 4180) in UTF-8: fields separated by commas, every line ended by
// CR LF, a field that holds a comma, a double quote, CR or LF enclosed in double quotes with its
// double quotes doubled.
QByteArray CsvText(const QList<QStringList>& Lines);
// Lines of fields as tab-separated text, as spreadsheets take it from the clipboard: fields
// separated by tabs, every line ended by LF, a field that holds a tab, a double quote, CR or LF
// enclosed in double quotes with its double quotes doubled.
QString TsvText(const QList<QStringList>& Lines);

// The rows for "Copy": a header line of the column captions, then a line per row.
QString RowsClipboardText(const std::vector<THistoryRow>& Rows);
// The same lines as CSV, as the command line writes them.
QByteArray RowsCsvText(const std::vector<THistoryRow>& Rows);
// The run for "Save as CSV...": a header line of the column captions followed by "Date (UTC)"
// and "Site", then a line per row, each with the run's start (yyyy-MM-dd HH:mm:ss, UTC) and
// site text in those two columns.
QByteArray RunCsvText(const THistoryRun& Run);

// Writes Bytes as the file Path, or the file its links lead to, atomically, as the data files are
// saved: the whole file or, on any failure, the file as it was before. Answers an empty text, or
// why the file could not be written.
QString WriteFileAtomically(const QString& Path, const QByteArray& Bytes);

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "search/ResultRow.h"
#include "search/SearchSettings.h"

// The rows of a result list as text for other programs: CSV files and the clipboard. Every text
// reads as the result list shows a row found (ResultColumnText).

// Lines of fields as CSV (RFC 4180) in UTF-8: fields separated by commas, every line ended by
// CR LF, a field that holds a comma, a double quote, CR or LF enclosed in double quotes with its
// double quotes doubled.
QByteArray CsvText(const QList<QStringList>& Lines);
// Lines of fields as tab-separated text, as spreadsheets take it from the clipboard: fields
// separated by tabs, every line ended by LF, a field that holds a tab, a double quote, CR or LF
// enclosed in double quotes with its double quotes doubled.
QString TsvText(const QList<QStringList>& Lines);

// The rows for "Copy": a header line of the column captions, then a line per row.
QString RowsClipboardText(const std::vector<TResultRow>& Rows);
// The search settings as the CSV files' columns give them: the captions "Device", "Country",
// "Language", "Location", and the fields of Settings: DeviceName, the codes and the location's
// name, empty when not set.
QStringList SettingsCaptions();
QStringList SettingsFields(const TSearchSettings& Settings);

// The same lines as CSV, as the command line writes them, each followed by the run's Settings in
// their columns (SettingsCaptions).
QByteArray RowsCsvText(const std::vector<TResultRow>& Rows, const TSearchSettings& Settings);
// A run's rows for "Save as CSV...": a header line of the column captions followed by
// "Date (UTC)", "Site" and the search settings' captions, then a line per row, each with the
// run's Start (yyyy-MM-dd HH:mm:ss, UTC), SiteText and Settings in those columns.
QByteArray RunCsvText(const std::vector<TResultRow>& Rows, const QDateTime& Start,
                      const QByteArray& SiteText, const TSearchSettings& Settings);

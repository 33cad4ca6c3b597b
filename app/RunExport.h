#pragma once

#include <QByteArray>
#include <QString>

#include "history/HistoryRecord.h"
#include "platform/Result.h"

// What a run read, as files for other programs.

// Every page's organic results as CSV (see CsvText): a header line "Keyword", "Page", "Rank",
// "Address", "Title", "On site" and the search settings' (SettingsCaptions), then a line per
// result in the order the pages were read, "On site" being "yes" or "no", each with the run's
// settings.
QByteArray SerpCsvText(const THistoryRun& Run);

// Writes each page of Run that kept its evidence into Folder, made when missing (MakeFolder): its
// HTML as "keywordK-pageP.html" and its screenshot as "keywordK-pageP.jpg" (K the keyword's place
// in the run, P the page, both from 1), and "pages.csv": a line per page read, with what it was,
// its organic results, its files (empty when it kept none) and the run's rows' boxes on its
// screenshot ("x,y,w,h" separated by spaces). Each file is written whole or not at all; the first
// that cannot be ends the writing, with why.
TResult<void> WriteEvidence(const THistoryRun& Run, const QString& Folder);

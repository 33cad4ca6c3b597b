/*
 * Turns a stored run into files for other programs. SerpCsvText flattens every page's organic
 * results into CSV lines, with the run's settings repeated on each line. WriteEvidence writes each
 * page's kept HTML and screenshot under a name built from its keyword's place and page number. It
 * then writes pages.csv listing those files, and ends at the first write that fails.
 */
#include "app/RunExport.h"

#include <QDir>

#include "history/RunPages.h"
#include "platform/FileWriting.h"
#include "search/ByteText.h"
#include "search/RowsExport.h"

namespace {

QString YesOrNo(bool Yes) { return Yes ? QStringLiteral("yes") : QStringLiteral("no"); }

// The files' name for Page of Run, without its extension.
QString PageFileName(const THistoryRun& Run, const THistoryPage& Page) {
  // Example: the second keyword's page 3 gives "keyword2-page3". A keyword missing from
  // Run.Keywords gets indexOf -1, so K is 0.
  return QStringLiteral("keyword%1-page%2")
      .arg(Run.Keywords.indexOf(Page.Keyword) + 1)
      .arg(Page.Page);
}

}  // namespace

QByteArray SerpCsvText(const THistoryRun& Run) {
  QList<QStringList> Lines{QStringList{QStringLiteral("Keyword"), QStringLiteral("Page"),
                                       QStringLiteral("Rank"), QStringLiteral("Address"),
                                       QStringLiteral("Title"), QStringLiteral("On site")} +
                           SettingsCaptions()};
  // Computed once, since every line carries the same settings.
  const QStringList Settings = SettingsFields(Run.Settings);
  for (const THistoryPage& Page : Run.Pages) {
    for (const THistoryResult& Result : Page.Results) {
      // Keyword and address are kept as bytes in the history and turned into text here; the title
      // is already text.
      Lines << QStringList{TextKeepingBytes(Page.Keyword),
                           QString::number(Page.Page),
                           QString::number(Result.Rank),
                           TextKeepingBytes(Result.Address),
                           Result.Title,
                           YesOrNo(Result.OnSite)} +
                   Settings;
    }
  }
  return CsvText(Lines);
}

TResult<void> WriteEvidence(const THistoryRun& Run, const QString& Folder) {
  // A folder that cannot be made returns before any file is written.
  if (const TResult<void> Made = MakeFolder(Folder); !Made) return Made;
  const QDir Into(Folder);
  QList<QStringList> Lines{{QStringLiteral("Keyword"), QStringLiteral("Page"),
                            QStringLiteral("What it was"), QStringLiteral("Organic results"),
                            QStringLiteral("HTML"), QStringLiteral("Screenshot"),
                            QStringLiteral("Site's results on the screenshot")}};
  for (const THistoryPage& Page : Run.Pages) {
    QStringList Line{TextKeepingBytes(Page.Keyword), QString::number(Page.Page), Page.State,
                     QString::number(Page.Results.size())};
    const QString Name = PageFileName(Run, Page);
    // A null pointer stands for a page with no evidence, so both files are handled by one loop.
    for (const auto& [Extension, Bytes] :
         {std::pair{QStringLiteral(".html"), Page.Evidence ? &Page.Evidence->Html : nullptr},
          std::pair{QStringLiteral(".jpg"),
                    Page.Evidence ? &Page.Evidence->Screenshot : nullptr}}) {
      // A missing or empty file leaves its column empty rather than naming a file that was not
      // written.
      if (Bytes == nullptr || Bytes->isEmpty()) {
        Line << QString();
        continue;
      }
      if (const TResult<void> Written =
              WriteFileAtomically(Into.filePath(Name + Extension), *Bytes);
          !Written)
        return Written;
      Line << Name + Extension;
    }
    // The marks column comes last, after the HTML and screenshot columns.
    Lines << Line + QStringList{Page.Evidence ? MarksText(Page.Evidence->Marks) : QString()};
  }
  return WriteFileAtomically(Into.filePath(QStringLiteral("pages.csv")), CsvText(Lines));
}

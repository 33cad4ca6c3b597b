/*
 * Turns result rows and runs into lines of fields, joins them as CSV or tab-separated text with
 * quoting where a field needs it, and writes bytes to a file through ReplaceFileAtomically. Every
 * row goes through ResultRowTexts, so every export shares one column order.
 */
#include "history/RowsText.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <string_view>

#include "htmlparser/StringList.h"

namespace {

// The first special character found encloses the field, doubling its quotes: a"b,c becomes
// "a""b,c". A field with no special character is returned unchanged.
QString Quoted(const QString& Field, QStringView Specials) {
  for (QChar Special : Specials) {
    if (Field.contains(Special)) {
      QString Doubled = Field;
      Doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
      return QLatin1Char('"') + Doubled + QLatin1Char('"');
    }
  }
  return Field;
}

QString Joined(const QList<QStringList>& Lines, QChar Separator, QStringView LineEnd) {
  // The separator itself is special, so a comma forces quotes in CSV and a tab forces them in TSV.
  const QString Specials = QString(Separator) + QStringLiteral("\"\r\n");
  QString Text;
  for (const QStringList& Fields : Lines) {
    for (qsizetype Index = 0; Index < Fields.size(); ++Index) {
      // Separators go only between fields, and the line end follows every line, the last one
      // included; an empty list gives an empty text.
      if (Index > 0) Text += Separator;
      Text += Quoted(Fields[Index], Specials);
    }
    Text += LineEnd;
  }
  return Text;
}

QString Shown(const QByteArray& Bytes) { return QString::fromLocal8Bit(Bytes); }

// A header line of the column captions, then a line per row.
QList<QStringList> RowsLines(const std::vector<THistoryRow>& Rows) {
  QList<QStringList> Lines{ResultColumnCaptions()};
  for (const THistoryRow& Row : Rows) Lines << ResultRowTexts(Row);
  return Lines;
}

}  // namespace

QStringList ResultColumnCaptions() {
  return {QStringLiteral("Page Listed"), QStringLiteral("Keyword used"), QStringLiteral("Position"),
          QStringLiteral("Page"), QStringLiteral("Rank")};
}

QStringList ResultRowTexts(const THistoryRow& Row) {
  return {Shown(Row.Caption), Shown(Row.Keyword), QString::number(Row.Position),
          QString::number(Row.Page), Row.Rank ? QString::number(*Row.Rank) : QString()};
}

QByteArray CsvText(const QList<QStringList>& Lines) {
  // CSV is encoded as UTF-8 bytes for files, while TSV stays a QString for the clipboard.
  return Joined(Lines, QLatin1Char(','), u"\r\n").toUtf8();
}

QString TsvText(const QList<QStringList>& Lines) { return Joined(Lines, QLatin1Char('\t'), u"\n"); }

QString RowsClipboardText(const std::vector<THistoryRow>& Rows) { return TsvText(RowsLines(Rows)); }

QByteArray RowsCsvText(const std::vector<THistoryRow>& Rows) { return CsvText(RowsLines(Rows)); }

QByteArray RunCsvText(const THistoryRun& Run) {
  // These two fields are computed once and appended to every row's texts, after the five result
  // columns, to match the two captions added to the header; the start is turned to UTC first.
  const QStringList RunFields{Run.Start.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              Shown(Run.SiteText)};
  QList<QStringList> Lines{ResultColumnCaptions() +
                           QStringList{QStringLiteral("Date (UTC)"), QStringLiteral("Site")}};
  for (const THistoryRow& Row : Run.Rows) Lines << ResultRowTexts(Row) + RunFields;
  return CsvText(Lines);
}

QString WriteFileAtomically(const QString& Path, const QByteArray& Bytes) {
  // The path is made absolute and put in the file system's encoding. ReplaceFileAtomically answers
  // 0 on success, else an error number that strerror turns into the message.
  const std::string Target = QFile::encodeName(QFileInfo(Path).absoluteFilePath()).toStdString();
  const int Error = ReplaceFileAtomically(
      Target, std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
  if (Error == 0) return {};
  return QStringLiteral("Cannot write \"%1\". %2.")
      .arg(Path, QString::fromLocal8Bit(std::strerror(Error)));
}

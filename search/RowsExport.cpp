/*
 * Builds CSV and tab-separated text from lines of fields. RowsLines makes a header and one line
 * per row. RowsCsvText and RunCsvText widen those lines with settings and run columns. Joined does
 * the separating and quoting for both formats, and CsvText encodes its result as UTF-8.
 */
#include "search/RowsExport.h"

#include "search/ResultColumns.h"

namespace {

// A field that holds any special character is quoted whole, once. With ',' as separator, ab,c
// becomes "ab,c" and a"b becomes "a""b", while abc is returned as it is.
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
  const QString Specials = QString(Separator) + QStringLiteral("\"\r\n");
  QString Text;
  for (const QStringList& Fields : Lines) {
    for (qsizetype Index = 0; Index < Fields.size(); ++Index) {
      // The separator goes only between fields, so three fields get two separators and no trailing
      // one; every line, the last included, ends with LineEnd.
      if (Index > 0) Text += Separator;
      Text += Quoted(Fields[Index], Specials);
    }
    Text += LineEnd;
  }
  return Text;
}

// A header line of the column captions, then a line per row.
QList<QStringList> RowsLines(const std::vector<TResultRow>& Rows) {
  QList<QStringList> Lines{ResultColumnCaptions()};
  for (const TResultRow& Row : Rows) Lines << ResultRowTexts(Row);
  return Lines;
}

}  // namespace

QByteArray CsvText(const QList<QStringList>& Lines) {
  return Joined(Lines, QLatin1Char(','), u"\r\n").toUtf8();
}

QString TsvText(const QList<QStringList>& Lines) { return Joined(Lines, QLatin1Char('\t'), u"\n"); }

QString RowsClipboardText(const std::vector<TResultRow>& Rows) { return TsvText(RowsLines(Rows)); }

QStringList SettingsCaptions() {
  return {QStringLiteral("Device"), QStringLiteral("Country"), QStringLiteral("Language"),
          QStringLiteral("Location")};
}

QStringList SettingsFields(const TSearchSettings& Settings) {
  return {DeviceName(Settings.Device), Settings.Country, Settings.Language, Settings.Location};
}

QByteArray RowsCsvText(const std::vector<TResultRow>& Rows, const TSearchSettings& Settings) {
  QList<QStringList> Lines = RowsLines(Rows);
  // RowsLines always puts the header first, even with no rows, so front() exists. Each line from
  // index 1 on is a row and gets the same settings fields.
  Lines.front() += SettingsCaptions();
  for (qsizetype Line = 1; Line < Lines.size(); ++Line) Lines[Line] += SettingsFields(Settings);
  return CsvText(Lines);
}

QByteArray RunCsvText(const std::vector<TResultRow>& Rows, const QDateTime& Start,
                      const QByteArray& SiteText, const TSearchSettings& Settings) {
  // Computed once, so every row carries the same UTC start time, site and settings.
  const QStringList RunFields =
      QStringList{Start.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  QString::fromLocal8Bit(SiteText)} +
      SettingsFields(Settings);
  QList<QStringList> Lines{ResultColumnCaptions() +
                           QStringList{QStringLiteral("Date (UTC)"), QStringLiteral("Site")} +
                           SettingsCaptions()};
  for (const TResultRow& Row : Rows) Lines << ResultRowTexts(Row) + RunFields;
  return CsvText(Lines);
}

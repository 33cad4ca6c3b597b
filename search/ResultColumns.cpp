/*
 * Turns a found row into the result list's texts: the captions head the columns, ResultColumnText
 * gives one cell, and ResultRowTexts builds a whole line from them.
 */
#include "search/ResultColumns.h"

QStringList ResultColumnCaptions() {
  return {QStringLiteral("Page Listed"), QStringLiteral("Keyword used"), QStringLiteral("Position"),
          QStringLiteral("Page"), QStringLiteral("Rank")};
}

QString ResultColumnText(const TResultRow& Row, TResultColumn Column) {
  switch (Column) {
    case TResultColumn::Caption:
      return QString::fromLocal8Bit(Row.Caption);
    case TResultColumn::Keyword:
      return QString::fromLocal8Bit(Row.Keyword);
    case TResultColumn::Position:
      return QString::number(Row.Position);
    case TResultColumn::Page:
      return QString::number(Row.Page);
    case TResultColumn::Rank:
      // A row without a rank gives empty text rather than "0", so an unranked link shows a blank
      // cell.
      return Row.Rank ? QString::number(*Row.Rank) : QString();
  }
  return {};
}

QStringList ResultRowTexts(const TResultRow& Row) {
  QStringList Texts;
  // The loop relies on the enumerators of TResultColumn running from 0 to ResultColumnCount - 1 in
  // column order.
  for (int Column = 0; Column < ResultColumnCount; ++Column)
    Texts << ResultColumnText(Row, static_cast<TResultColumn>(Column));
  return Texts;
}

/*
 * Builds one line per page of a rank history, for the rank or the position, and sorts the lines by
 * caption in natural reading order. Each point's x is the start of its run, and a line opens a new
 * segment wherever the runs of its points stop following each other by one.
 */
#include "history/PageLines.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <optional>

namespace {

bool IsDigit(QChar Character) { return Character >= u'0' && Character <= u'9'; }

// The end of the run of digits in Text that begins at Start.
qsizetype DigitsEnd(const QString& Text, qsizetype Start) {
  while (Start < Text.size() && IsDigit(Text[Start])) ++Start;
  return Start;
}

// The digits of Text from Start to End without their leading zeros.
QStringView Number(const QString& Text, qsizetype Start, qsizetype End) {
  while (Start + 1 < End && Text[Start] == u'0') ++Start;
  // The loop above stops before the last digit, so "007" gives "7" and "000" gives "0"; numbers of
  // equal value then compare as equal views.
  return QStringView(Text).sliced(Start, End - Start);
}

std::optional<int> PlottedValue(const TPagePlace& Place, TPlotted What) {
  if (What == TPlotted::Rank) return Place.Rank;
  return Place.Position;
}

TPageLine PageLine(const TRankHistory& History, const TPageHistory& Page, TPlotted What) {
  TPageLine Line{Page.Caption, {}};
  // Not -1: a first place in run 0 must still open a segment, or back() would be called on an
  // empty vector.
  int PreviousRun = -2;  // the run of the last point plotted; none follows it yet
  for (const TPagePlace& Place : Page.Places) {
    const std::optional<int> Value = PlottedValue(Place, What);
    // A place with no value leaves PreviousRun behind, so the next value starts a new segment:
    // values in runs 3, 4 and 6 give the segments {3, 4} and {6}.
    if (!Value) continue;
    if (Place.Run != PreviousRun + 1) Line.Segments.emplace_back();
    const qint64 Time = History.Runs[static_cast<size_t>(Place.Run)].Start.toMSecsSinceEpoch();
    Line.Segments.back() << QPointF(static_cast<double>(Time), *Value);
    PreviousRun = Place.Run;
  }
  return Line;
}

}  // namespace

std::vector<TPageLine> PageLines(const TRankHistory& History, TPlotted What) {
  std::vector<TPageLine> Lines;
  Lines.reserve(History.Pages.size());
  for (const TPageHistory& Page : History.Pages) Lines.push_back(PageLine(History, Page, What));
  std::sort(Lines.begin(), Lines.end(), [](const TPageLine& Left, const TPageLine& Right) {
    return ReadsBefore(Left.Caption, Right.Caption);
  });
  return Lines;
}

bool ReadsBefore(const QByteArray& Left, const QByteArray& Right) {
  const QString LeftText = QString::fromLocal8Bit(Left);
  const QString RightText = QString::fromLocal8Bit(Right);
  qsizetype L = 0;
  qsizetype R = 0;
  while (L < LeftText.size() && R < RightText.size()) {
    if (IsDigit(LeftText[L]) && IsDigit(RightText[R])) {
      const qsizetype LeftEnd = DigitsEnd(LeftText, L);
      const qsizetype RightEnd = DigitsEnd(RightText, R);
      const QStringView LeftNumber = Number(LeftText, L, LeftEnd);
      const QStringView RightNumber = Number(RightText, R, RightEnd);
      // Without leading zeros, the longer number is the greater: "2" against "10" answers true, so
      // "/page-2" sorts first.
      if (LeftNumber.size() != RightNumber.size()) return LeftNumber.size() < RightNumber.size();
      if (const int Order = LeftNumber.compare(RightNumber); Order != 0) return Order < 0;
      L = LeftEnd;
      R = RightEnd;
      continue;
    }
    const QChar LeftCharacter = LeftText[L].toCaseFolded();
    const QChar RightCharacter = RightText[R].toCaseFolded();
    if (LeftCharacter != RightCharacter) return LeftCharacter < RightCharacter;
    ++L;
    ++R;
  }
  // One caption ran out first, so it is a prefix of the other and comes before it: "page" before
  // "pages".
  const bool LeftEnded = L == LeftText.size();
  if (LeftEnded != (R == RightText.size())) return LeftEnded;
  // They read alike, as "Page-02" and "page-2" do, so the bytes decide and only equal captions tie
  // in the sort.
  return Left < Right;
}

/*
 * Stores a run's pages in the history database and reads them back. Keyword answers go in
 * run_keywords, each page read goes in run_pages, its results in page_results, and its evidence
 * (compressed HTML, screenshot, marked rectangles) in page_evidence. The last three share the key
 * of run id and page ordinal, the page's index in Run.Pages, which is how reading joins them
 * again. Evidence can be pruned to the latest runs of a site and keyword.
 */
#include "history/RunPages.h"

#include <QSqlQuery>
#include <array>

#include "history/HistoryDatabase.h"

namespace {

// An UPDATE, not an INSERT: the run's run_keywords rows must already exist, with answer i landing
// on the row of ordinal i; an answer with no such row changes nothing.
void InsertAnswers(THistoryConnection& Connection, qint64 Id, const QStringList& Answers) {
  QSqlQuery Query = Connection.Prepare(
      QStringLiteral("UPDATE run_keywords SET answer = ? WHERE run = ? AND ordinal = ?"));
  for (qsizetype Ordinal = 0; Ordinal < Answers.size(); ++Ordinal) {
    Query.bindValue(0, TextValue(Answers[Ordinal]));
    Query.bindValue(1, Id);
    Query.bindValue(2, Ordinal);
    Connection.Run(Query);
  }
}

void InsertResults(THistoryConnection& Connection, qint64 Id, qint64 PageOrdinal,
                   const std::vector<THistoryResult>& Results) {
  QSqlQuery Query = Connection.Prepare(
      QStringLiteral("INSERT INTO page_results (run, page_ordinal, ordinal, rank, address, title, "
                     "on_site) VALUES (?, ?, ?, ?, ?, ?, ?)"));
  // Each result's index becomes its ordinal, so PageResults' ORDER BY ordinal gives the results
  // back in the same order.
  for (size_t Ordinal = 0; Ordinal < Results.size(); ++Ordinal) {
    const THistoryResult& Result = Results[Ordinal];
    Query.bindValue(0, Id);
    Query.bindValue(1, PageOrdinal);
    Query.bindValue(2, static_cast<qint64>(Ordinal));
    Query.bindValue(3, Result.Rank);
    Query.bindValue(4, BytesValue(Result.Address));
    Query.bindValue(5, TextValue(Result.Title));
    Query.bindValue(6, Result.OnSite ? 1 : 0);
    Connection.Run(Query);
  }
}

void InsertEvidence(THistoryConnection& Connection, qint64 Id, qint64 PageOrdinal,
                    const THistoryEvidence& Evidence) {
  QSqlQuery Query = Connection.Prepare(
      QStringLiteral("INSERT INTO page_evidence (run, page_ordinal, html, screenshot, marks) "
                     "VALUES (?, ?, ?, ?, ?)"));
  Query.addBindValue(Id);
  Query.addBindValue(PageOrdinal);
  // Only the HTML is compressed, and PageEvidence undoes it with qUncompress; the screenshot goes
  // in and out as it is.
  Query.addBindValue(BytesValue(qCompress(Evidence.Html)));
  Query.addBindValue(BytesValue(Evidence.Screenshot));
  Query.addBindValue(TextValue(MarksText(Evidence.Marks)));
  Connection.Run(Query);
}

// Reads rank, address, title and on_site from columns First to First + 3, so a query's SELECT must
// name them in that order; any nonzero on_site counts as on the site.
THistoryResult ResultFrom(const QSqlQuery& Query, int First) {
  return {Query.value(First).toInt(), Query.value(First + 1).toByteArray(),
          Query.value(First + 2).toString(), Query.value(First + 3).toInt() != 0};
}

std::vector<THistoryResult> PageResults(THistoryConnection& Connection, qint64 Id,
                                        qint64 PageOrdinal) {
  QSqlQuery Query = Connection.Prepare(
      QStringLiteral("SELECT rank, address, title, on_site FROM page_results WHERE run = ? AND "
                     "page_ordinal = ? ORDER BY ordinal"));
  Query.addBindValue(Id);
  Query.addBindValue(PageOrdinal);
  Connection.Run(Query);
  std::vector<THistoryResult> Results;
  while (Query.next()) Results.push_back(ResultFrom(Query, 0));
  return Results;
}

std::optional<THistoryEvidence> PageEvidence(THistoryConnection& Connection, qint64 Id,
                                             qint64 PageOrdinal) {
  QSqlQuery Query = Connection.Prepare(
      QStringLiteral("SELECT html, screenshot, marks FROM page_evidence WHERE run = ? AND "
                     "page_ordinal = ?"));
  Query.addBindValue(Id);
  Query.addBindValue(PageOrdinal);
  Connection.Run(Query);
  // A page saved without evidence has no row, so the answer is none.
  if (!Query.next()) return std::nullopt;
  return THistoryEvidence{qUncompress(Query.value(0).toByteArray()), Query.value(1).toByteArray(),
                          MarksFrom(Query.value(2).toString())};
}

}  // namespace

// Answers go first, then each page with its ordinal, followed at once by its results and any
// evidence under the same run and ordinal, the keys that ReadRunPages reads them by.
void InsertRunPages(THistoryConnection& Connection, qint64 Id, const THistoryRun& Run) {
  InsertAnswers(Connection, Id, Run.Answers);
  QSqlQuery Query = Connection.Prepare(QStringLiteral(
      "INSERT INTO run_pages (run, ordinal, keyword, page, state) VALUES (?, ?, ?, ?, ?)"));
  for (size_t Index = 0; Index < Run.Pages.size(); ++Index) {
    const THistoryPage& Page = Run.Pages[Index];
    const auto Ordinal = static_cast<qint64>(Index);
    Query.bindValue(0, Id);
    Query.bindValue(1, Ordinal);
    Query.bindValue(2, BytesValue(Page.Keyword));
    Query.bindValue(3, Page.Page);
    Query.bindValue(4, TextValue(Page.State));
    Connection.Run(Query);
    InsertResults(Connection, Id, Ordinal, Page.Results);
    if (Page.Evidence) InsertEvidence(Connection, Id, Ordinal, *Page.Evidence);
  }
}

void ReadRunPages(THistoryConnection& Connection, qint64 Id, THistoryRun& Run) {
  // Keywords without an answer are skipped, so Run.Answers holds only the answered ones in ordinal
  // order and may be shorter than the run's keywords.
  QSqlQuery Answers = Connection.Prepare(QStringLiteral(
      "SELECT answer FROM run_keywords WHERE run = ? AND answer IS NOT NULL ORDER BY ordinal"));
  Answers.addBindValue(Id);
  Connection.Run(Answers);
  while (Answers.next()) Run.Answers << Answers.value(0).toString();

  QSqlQuery Pages = Connection.Prepare(QStringLiteral(
      "SELECT ordinal, keyword, page, state FROM run_pages WHERE run = ? ORDER BY ordinal"));
  Pages.addBindValue(Id);
  Connection.Run(Pages);
  while (Pages.next()) {
    const qint64 Ordinal = Pages.value(0).toLongLong();
    // Each page reads its results and its evidence with queries of their own, keyed by the ordinal
    // read from its row.
    Run.Pages.push_back({Pages.value(1).toByteArray(), Pages.value(2).toInt(),
                         Pages.value(3).toString(), PageResults(Connection, Id, Ordinal),
                         PageEvidence(Connection, Id, Ordinal)});
  }
}

// Drops the evidence of Keyword's pages on Site in every run except the Kept latest runs that
// searched the keyword, ordered by start and then by id. With Kept 3 and five such runs, the two
// oldest lose their evidence. Their run_pages and page_results rows stay.
void PruneEvidence(THistoryConnection& Connection, const QByteArray& Site,
                   const QByteArray& Keyword, int Kept) {
  QSqlQuery Query = Connection.Prepare(QStringLiteral(
      "DELETE FROM page_evidence WHERE (run, page_ordinal) IN ("
      " SELECT run_pages.run, run_pages.ordinal FROM run_pages JOIN runs ON runs.id = run_pages.run"
      " WHERE runs.site = ? AND run_pages.keyword = ? AND run_pages.run NOT IN ("
      "  SELECT id FROM runs WHERE site = ? AND EXISTS"
      "  (SELECT 1 FROM run_keywords WHERE run = runs.id AND keyword = ?)"
      "  ORDER BY started DESC, id DESC LIMIT ?))"));
  // The outer query takes Site and Keyword, the inner list of kept runs takes both again, and Kept
  // goes to its LIMIT.
  Query.addBindValue(BytesValue(Site));
  Query.addBindValue(BytesValue(Keyword));
  Query.addBindValue(BytesValue(Site));
  Query.addBindValue(BytesValue(Keyword));
  Query.addBindValue(Kept);
  Connection.Run(Query);
}

// The results of every page that run Id read for Keyword, as one list ordered by page and then by
// result; empty when it read none.
std::vector<THistoryResult> KeywordResults(THistoryConnection& Connection, qint64 Id,
                                           const QByteArray& Keyword) {
  QSqlQuery Query = Connection.Prepare(QStringLiteral(
      "SELECT rank, address, title, on_site FROM run_pages JOIN page_results"
      " ON page_results.run = run_pages.run AND page_results.page_ordinal = run_pages.ordinal"
      " WHERE run_pages.run = ? AND run_pages.keyword = ?"
      " ORDER BY run_pages.ordinal, page_results.ordinal"));
  Query.addBindValue(Id);
  Query.addBindValue(BytesValue(Keyword));
  Connection.Run(Query);
  std::vector<THistoryResult> Results;
  while (Query.next()) Results.push_back(ResultFrom(Query, 0));
  return Results;
}

// Writes each mark as x,y,width,height, with marks separated by spaces: QRect(10, 20, 30, 40)
// gives "10,20,30,40", and no marks give an empty text.
QString MarksText(const QList<QRect>& Marks) {
  QStringList Texts;
  for (const QRect& Mark : Marks) {
    Texts << QStringLiteral("%1,%2,%3,%4")
                 .arg(Mark.x())
                 .arg(Mark.y())
                 .arg(Mark.width())
                 .arg(Mark.height());
  }
  return Texts.join(QLatin1Char(' '));
}

QList<QRect> MarksFrom(const QString& Text) {
  QList<QRect> Marks;
  // Reverses MarksText, skipping a mark that does not have four parts or that has a part which is
  // not a whole number. Whole stops the loop at the first such part, so a partly read mark is
  // never kept.
  for (const QString& Mark : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList Numbers = Mark.split(QLatin1Char(','));
    if (Numbers.size() != 4) continue;
    std::array<int, 4> Values{};
    bool Whole = true;
    for (size_t Index = 0; Whole && Index < Values.size(); ++Index)
      Values[Index] = Numbers[static_cast<qsizetype>(Index)].toInt(&Whole);
    if (Whole) Marks << QRect(Values[0], Values[1], Values[2], Values[3]);
  }
  return Marks;
}

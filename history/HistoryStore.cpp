/*
 * Keeps search runs in an SQLite file and reads them back, with each public call opening a
 * connection of its own. Store takes the write lock, writes the run, its keywords, its rows and
 * its pages, and prunes older evidence for each keyword, all in one transaction that it rolls back
 * on any fault. Reads go through Read: a missing file answers an empty value, and when a plain
 * read connection fails because the file was left half written or has an older layout, the read is
 * tried once more on a connection that may write. Answer turns every THistoryFault into a TFailure
 * whose text leads with the file's path, so no fault escapes the store.
 */
#include "history/HistoryStore.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "history/HistoryDatabase.h"
#include "history/RunPages.h"
#include "platform/DataPaths.h"

namespace {

// Times are stored as UTC text in one ISO format with milliseconds, so sorting the text, as ORDER
// BY started does, sorts by time.
QString TimeText(const QDateTime& Time) { return Time.toUTC().toString(Qt::ISODateWithMs); }

// A text that does not parse gives an invalid QDateTime, not a fault.
QDateTime TimeFrom(const QVariant& Text) {
  return QDateTime::fromString(Text.toString(), Qt::ISODateWithMs);
}

// An ending name that the program does not know counts as damage and is not mapped to any default.
TRunEnding EndingFrom(const QVariant& Name) {
  if (const std::optional<TRunEnding> Ending = RunEndingNamed(Name.toString())) return *Ending;
  throw THistoryFault{QStringLiteral("The database is damaged.")};
}

// A NULL column, such as a row with no rank, becomes an empty optional rather than 0.
std::optional<int> OptionalInt(const QSqlQuery& Query, int Column) {
  if (Query.isNull(Column)) return std::nullopt;
  return Query.value(Column).toInt();
}

// This is the reverse of OptionalInt: an empty optional binds as a null QVariant, which is stored
// as NULL.
QVariant OptionalValue(const std::optional<int>& Number) {
  return Number ? QVariant(*Number) : QVariant();
}

// The settings of a run, from the four columns from First on: device, country, language and
// location.
TSearchSettings SettingsFrom(const QSqlQuery& Query, int First) {
  // An unknown device name is damage, as in EndingFrom; the other three columns are taken as they
  // are.
  const std::optional<TSearchSettings::TDevice> Device = DeviceNamed(Query.value(First).toString());
  if (!Device) throw THistoryFault{QStringLiteral("The database is damaged.")};
  return {*Device, Query.value(First + 1).toString(), Query.value(First + 2).toString(),
          Query.value(First + 3).toString()};
}

// Why a call failed, in words for the user: the fault's words after what its cause tells.
QString Explained(const THistoryFault& Fault) {
  // Only the two causes that Read retries on add words of their own; a plain fault's Why stands
  // alone.
  switch (Fault.Cause) {
    case THistoryFault::LeftHalfWritten:
      return QStringLiteral(
                 "A program stopped while it wrote the history; what it left half done is undone "
                 "as soon as the history can be written. ") +
             Fault.Why;
    case THistoryFault::OlderLayout:
      return QStringLiteral(
                 "It was written by an older version of Quillon, and cannot be brought up to "
                 "date. ") +
             Fault.Why;
    case THistoryFault::Plain:
      break;
  }
  return Fault.Why;
}

// Runs Body and answers its value, or why it failed after the words of Failure.
template <typename T, typename Body>
TResult<T> Answer(const QString& Failure, Body&& Run) {
  // Only THistoryFault is caught. For example, a store to path p that fails with Why w answers the
  // text Cannot write "p". followed by w.
  try {
    return Run();
  } catch (const THistoryFault& Fault) {
    return TFailure{Failure + QLatin1Char(' ') + Explained(Fault)};
  }
}

QString ReadFailure(const QString& Path) { return QStringLiteral("Cannot read \"%1\".").arg(Path); }

QString WriteFailure(const QString& Path) {
  return QStringLiteral("Cannot write \"%1\".").arg(Path);
}

qint64 InsertRun(THistoryConnection& Connection, const THistoryRun& Run) {
  // The column order in this statement must match the ten addBindValue calls below, which bind by
  // position.
  QSqlQuery Runs = Connection.Prepare(QStringLiteral(
      "INSERT INTO runs (started, ended, site, depth, ending, host, device, country, language, "
      "location) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  Runs.addBindValue(TextValue(TimeText(Run.Start)));
  Runs.addBindValue(TextValue(TimeText(Run.End)));
  Runs.addBindValue(BytesValue(Run.SiteText));
  Runs.addBindValue(Run.Depth);
  Runs.addBindValue(RunEndingName(Run.Ending));
  Runs.addBindValue(TextValue(Run.SearchHost));
  Runs.addBindValue(DeviceName(Run.Settings.Device));
  Runs.addBindValue(TextValue(Run.Settings.Country));
  Runs.addBindValue(TextValue(Run.Settings.Language));
  Runs.addBindValue(TextValue(Run.Settings.Location));
  Connection.Run(Runs);
  // The new run's id keys every child row written below, so it is read before the keyword and row
  // inserts run.
  const qint64 Id = Runs.lastInsertId().toLongLong();

  // One prepared statement serves every keyword; bindValue by index replaces the previous values
  // before each Run.
  QSqlQuery Keywords = Connection.Prepare(
      QStringLiteral("INSERT INTO run_keywords (run, ordinal, keyword) VALUES (?, ?, ?)"));
  for (qsizetype Ordinal = 0; Ordinal < Run.Keywords.size(); ++Ordinal) {
    Keywords.bindValue(0, Id);
    // Ordinal keeps the keyword order. RunNumbered restores it with ORDER BY ordinal, and
    // RunsSearching uses it to pick the first answer of a keyword that appears twice.
    Keywords.bindValue(1, Ordinal);
    Keywords.bindValue(2, BytesValue(Run.Keywords[Ordinal]));
    Connection.Run(Keywords);
  }

  QSqlQuery Rows = Connection.Prepare(QStringLiteral(
      "INSERT INTO result_rows (run, ordinal, keyword, caption, link, position, page, rank) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (size_t Ordinal = 0; Ordinal < Run.Rows.size(); ++Ordinal) {
    const THistoryRow& Row = Run.Rows[Ordinal];
    Rows.bindValue(0, Id);
    // Ordinal records each row's place in the run, so RunNumbered can give the rows back in the
    // same order.
    Rows.bindValue(1, static_cast<qint64>(Ordinal));
    Rows.bindValue(2, BytesValue(Row.Keyword));
    Rows.bindValue(3, BytesValue(Row.Caption));
    Rows.bindValue(4, BytesValue(Row.Link));
    Rows.bindValue(5, Row.Position);
    Rows.bindValue(6, Row.Page);
    Rows.bindValue(7, OptionalValue(Row.Rank));
    Connection.Run(Rows);
  }

  // Pages are written last, after the run row exists, in the same transaction as everything else.
  InsertRunPages(Connection, Id, Run);
  return Id;
}

// Takes the query by value and steps it to its end; callers move their query in or pass a fresh
// one.
QList<QByteArray> FirstColumn(QSqlQuery Query) {
  QList<QByteArray> Values;
  while (Query.next()) Values << Query.value(0).toByteArray();
  return Values;
}

// Keyword is bound twice, once for the answer subquery and once for EXISTS, with Site between
// them, to match the order of the ? marks. Runs come in start order, with id breaking ties, which
// fixes the indexes that TPagePlace::Run refers to. Rows is left at 0 here for AddPlaces to count.
std::vector<THistoryRunSummary> RunsSearching(THistoryConnection& Connection,
                                              const QByteArray& Site, const QByteArray& Keyword) {
  // A keyword searched twice in a run has its first answer.
  QSqlQuery Query = Connection.Prepare(QStringLiteral(
      "SELECT id, started, ended, ending, depth, (SELECT answer FROM run_keywords WHERE run = "
      "runs.id AND keyword = ? ORDER BY ordinal LIMIT 1) AS answer, device, country, language, "
      "location FROM runs WHERE site = ? AND "
      "EXISTS (SELECT 1 FROM run_keywords WHERE run = runs.id AND keyword = ?) "
      "ORDER BY started, id"));
  Query.addBindValue(BytesValue(Keyword));
  Query.addBindValue(BytesValue(Site));
  Query.addBindValue(BytesValue(Keyword));
  Connection.Run(Query);
  std::vector<THistoryRunSummary> Runs;
  while (Query.next()) {
    Runs.push_back({Query.value(0).toLongLong(), TimeFrom(Query.value(1)), TimeFrom(Query.value(2)),
                    EndingFrom(Query.value(3)), Query.value(4).toInt(), 0,
                    Query.value(5).toString(), SettingsFrom(Query, 6)});
  }
  return Runs;
}

// Where a page stood in a run at best, from two places of it there.
TPagePlace Best(const TPagePlace& Left, const TPagePlace& Right) {
  // Takes whichever rank exists, and the smaller one when both do: ranks 3 and none give 3, and
  // ranks 3 and 5 give 3. The position is always the smaller of the two.
  std::optional<int> Rank = Left.Rank ? Left.Rank : Right.Rank;
  if (Left.Rank && Right.Rank) Rank = std::min(*Left.Rank, *Right.Rank);
  return {Left.Run, Rank, std::min(Left.Position, Right.Position)};
}

// Puts a page's places in the order of the runs, a run's places merged into its best.
void MergePlaces(std::vector<TPagePlace>& Places) {
  // Sorting by run puts each run's places next to each other, and the loop then folds each group
  // into one place with Best. For example, places for runs 2, 0 and 2 become one place for run 0
  // and the best of the two places for run 2.
  std::stable_sort(
      Places.begin(), Places.end(),
      [](const TPagePlace& Left, const TPagePlace& Right) { return Left.Run < Right.Run; });
  std::vector<TPagePlace> Merged;
  Merged.reserve(Places.size());
  for (const TPagePlace& Place : Places) {
    if (!Merged.empty() && Merged.back().Run == Place.Run)
      Merged.back() = Best(Merged.back(), Place);
    else
      Merged.push_back(Place);
  }
  Places = std::move(Merged);
}

// Adds to History where each page stood in each of its runs, and counts the runs' rows. The rows
// are read as they are kept and merged here: SQLite's grouping of a long history's rows by run
// and caption took seconds.
void AddPlaces(THistoryConnection& Connection, const QByteArray& Site, const QByteArray& Keyword,
               TRankHistory& History) {
  // Maps each run id to its index in History.Runs, which is what TPagePlace::Run stores in place
  // of the id.
  QHash<qint64, int> RunIndex;
  for (size_t Index = 0; Index < History.Runs.size(); ++Index)
    RunIndex.insert(History.Runs[Index].Id, static_cast<int>(Index));

  // The join yields every row of the keyword in any run of the site, in no set order; the grouping
  // is done below in C++.
  QSqlQuery Query = Connection.Prepare(QStringLiteral(
      "SELECT result_rows.run, caption, position, rank FROM runs JOIN result_rows "
      "ON result_rows.run = runs.id AND result_rows.keyword = :keyword WHERE runs.site = :site"));
  Query.bindValue(QStringLiteral(":site"), BytesValue(Site));
  Query.bindValue(QStringLiteral(":keyword"), BytesValue(Keyword));
  Connection.Run(Query);
  QHash<QByteArray, size_t> PageIndex;
  while (Query.next()) {
    // Rows of a keyword that the run's list of keywords does not hold are not the keyword's runs.
    const auto Run = RunIndex.constFind(Query.value(0).toLongLong());
    if (Run == RunIndex.cend()) continue;
    // Each row of a listed run adds one to that run's Rows, whatever page the row is on.
    ++History.Runs[static_cast<size_t>(*Run)].Rows;
    const QByteArray Caption = Query.value(1).toByteArray();
    // PageIndex finds a caption's entry in History.Pages and adds an empty one the first time the
    // caption appears, so each caption gets exactly one entry.
    auto Page = PageIndex.constFind(Caption);
    if (Page == PageIndex.cend()) {
      Page = PageIndex.insert(Caption, History.Pages.size());
      History.Pages.push_back({Caption, {}});
    }
    // The rank may be NULL, while the position is taken as stored.
    History.Pages[*Page].Places.push_back({*Run, OptionalInt(Query, 3), Query.value(2).toInt()});
  }

  // This sort invalidates the indexes held in PageIndex, which is not used afterwards. QByteArray
  // compares captions byte by byte.
  std::sort(History.Pages.begin(), History.Pages.end(),
            [](const TPageHistory& Left, const TPageHistory& Right) {
              return Left.Caption < Right.Caption;
            });
  for (TPageHistory& Page : History.Pages) MergePlaces(Page.Places);
}

// Runs Query in one transaction on Connection, on a history of Layout; an empty value when the
// database is still empty.
template <typename T, typename Body>
T ReadOn(THistoryConnection&& Connection, const THistoryLayout& Layout, Body&& Query) {
  // When Begin reports an empty database there is nothing to read, so a default T is answered.
  if (Layout.Begin(Connection)) return T{};
  T Value = Query(Connection);
  Connection.Run(QStringLiteral("COMMIT"));
  return Value;
}

// Answers none when no runs row has the id. Otherwise it rebuilds the run from the same tables,
// and the pages, that InsertRun wrote, each in its stored order.
std::optional<THistoryRun> RunNumbered(THistoryConnection& Connection, qint64 Id) {
  QSqlQuery Runs = Connection.Prepare(
      QStringLiteral("SELECT started, ended, site, depth, ending, host, device, country, language, "
                     "location FROM runs WHERE id = ?"));
  Runs.addBindValue(Id);
  Connection.Run(Runs);
  if (!Runs.next()) return std::nullopt;
  // Keywords and Settings start empty here and are filled in just below.
  THistoryRun Run{
      TimeFrom(Runs.value(0)), TimeFrom(Runs.value(1)),   Runs.value(2).toByteArray(), {},
      Runs.value(3).toInt(),   EndingFrom(Runs.value(4)), Runs.value(5).toString(),    {}};
  Run.Settings = SettingsFrom(Runs, 6);

  QSqlQuery Keywords = Connection.Prepare(
      QStringLiteral("SELECT keyword FROM run_keywords WHERE run = ? ORDER BY ordinal"));
  Keywords.addBindValue(Id);
  Connection.Run(Keywords);
  Run.Keywords = FirstColumn(std::move(Keywords));

  QSqlQuery Rows = Connection.Prepare(QStringLiteral(
      "SELECT keyword, caption, link, position, page, rank FROM result_rows WHERE run = ? "
      "ORDER BY ordinal"));
  Rows.addBindValue(Id);
  Connection.Run(Rows);
  while (Rows.next()) {
    Run.Rows.push_back({Rows.value(0).toByteArray(), Rows.value(1).toByteArray(),
                        Rows.value(2).toByteArray(), Rows.value(3).toInt(), Rows.value(4).toInt(),
                        OptionalInt(Rows, 5)});
  }

  ReadRunPages(Connection, Id, Run);
  return Run;
}

}  // namespace

// The default file is history.sqlite in the data folder, its path decoded from the local file-name
// encoding.
THistoryStore::THistoryStore()
    : THistoryStore(QFile::decodeName(DataFilePath(QStringLiteral("history.sqlite")).c_str())) {}

THistoryStore::THistoryStore(QString FilePath) : Path(std::move(FilePath)) {}

TResult<qint64> THistoryStore::Store(const THistoryRun& Run) const {
  // The write connection is opened inside Answer, so a failure to open it also becomes a TFailure
  // that names the path.
  return Answer<qint64>(WriteFailure(Path), [&] {
    THistoryConnection Connection(Path, THistoryConnection::Writing, SizeLimit);
    // Holds the write lock from the start, so that two programs storing at the same time wait in
    // turn.
    const bool Empty = Layout.Begin(Connection);
    try {
      // A new file gets its tables inside the same transaction, so a failed first store leaves no
      // partly created layout behind.
      if (Empty) Layout.Create(Connection);
      const qint64 Id = InsertRun(Connection, Run);
      // Pruning for each of the run's keywords happens in the same transaction as the insert, so
      // both take effect or neither does.
      for (const QByteArray& Keyword : Run.Keywords)
        PruneEvidence(Connection, Run.SiteText, Keyword, KeptRuns);
      Connection.Run(QStringLiteral("COMMIT"));
      return Id;
    } catch (const THistoryFault&) {
      // Any fault undoes the insert and the pruning before it is passed on to Answer.
      Connection.RollBack();
      throw;
    }
  });
}

template <typename T, typename Body>
TResult<T> THistoryStore::Read(Body&& Query) const {
  return Answer<T>(ReadFailure(Path), [&] {
    // A missing file answers an empty value without opening a connection, so reading never creates
    // the file.
    if (!QFileInfo::exists(Path)) return T{};
    THistoryFault::TCause Cause = THistoryFault::Plain;
    // The first attempt reads without writing; only a fault whose cause is not Plain is worth a
    // second try.
    try {
      return ReadOn<T>(THistoryConnection(Path, THistoryConnection::Reading), Layout, Query);
    } catch (const THistoryFault& Fault) {
      if (Fault.Cause == THistoryFault::Plain) throw;
      Cause = Fault.Cause;
    }
    // The file needs writing before it can be read: a write left half done rolled back, or an
    // older layout brought up to date.
    try {
      // The second attempt may write, so a leftover half-done write can be rolled back or an older
      // layout brought up to date, under the same size limit that Store uses.
      return ReadOn<T>(THistoryConnection(Path, THistoryConnection::Recovering, SizeLimit), Layout,
                       Query);
    } catch (const THistoryFault& Fault) {
      // If the retry fails for a plain reason, the first cause is kept, so the message still
      // explains why the file needed writing. For example, an older-layout file in a folder that
      // cannot be written reports the older-layout words.
      throw THistoryFault{Fault.Why, Fault.Cause == THistoryFault::Plain ? Cause : Fault.Cause};
    }
  });
}

TResult<QList<QByteArray>> THistoryStore::Sites() const {
  return Read<QList<QByteArray>>([](THistoryConnection& Connection) {
    // Connection.Run with a text answers the query it ran, which FirstColumn then walks to its
    // end.
    return FirstColumn(
        Connection.Run(QStringLiteral("SELECT DISTINCT site FROM runs ORDER BY site")));
  });
}

TResult<QList<QByteArray>> THistoryStore::Keywords(const QByteArray& Site) const {
  return Read<QList<QByteArray>>([&](THistoryConnection& Connection) {
    QSqlQuery Query = Connection.Prepare(QStringLiteral(
        "SELECT DISTINCT keyword FROM runs JOIN run_keywords ON run_keywords.run = runs.id "
        "WHERE runs.site = ? ORDER BY keyword"));
    Query.addBindValue(BytesValue(Site));
    Connection.Run(Query);
    return FirstColumn(std::move(Query));
  });
}

TResult<TRankHistory> THistoryStore::Ranks(const QByteArray& Site,
                                           const QByteArray& Keyword) const {
  return Read<TRankHistory>([&](THistoryConnection& Connection) {
    // The runs are read first so that AddPlaces can map run ids to their indexes.
    TRankHistory History{RunsSearching(Connection, Site, Keyword), {}};
    AddPlaces(Connection, Site, Keyword, History);
    return History;
  });
}

TResult<TSerpHistory> THistoryStore::Serps(const QByteArray& Site,
                                           const QByteArray& Keyword) const {
  return Read<TSerpHistory>([&](THistoryConnection& Connection) {
    TSerpHistory History{RunsSearching(Connection, Site, Keyword), {}};
    for (const THistoryRunSummary& Run : History.Runs)
      History.Results.push_back(KeywordResults(Connection, Run.Id, Keyword));
    return History;
  });
}

TResult<std::optional<THistoryRun>> THistoryStore::Run(qint64 Id) const {
  return Read<std::optional<THistoryRun>>(
      [&](THistoryConnection& Connection) { return RunNumbered(Connection, Id); });
}

#include "history/HistoryLayout.h"

#include <QString>

#include "history/HistoryDatabase.h"

namespace {

// Marks the file as this program's history (PRAGMA application_id: "Quil").
constexpr qint64 HistoryApplicationId = 0x5175696C;

// The first layout: the tables of version 1, which the steps change from there.
// Times in UTC as ISO 8601 text with milliseconds, so that they read plainly and sort as text.
const char* const FirstLayoutStatements[] = {
    R"(CREATE TABLE runs (
         id INTEGER PRIMARY KEY,
         started TEXT NOT NULL,
         ended TEXT NOT NULL,
         site BLOB NOT NULL,
         depth INTEGER NOT NULL CHECK (depth BETWEEN 10 AND 100),
         ending TEXT NOT NULL CHECK (ending IN ('finished', 'stopped', 'failed')),
         host TEXT NOT NULL))",
    // The sites, and a site's runs in the order of time.
    "CREATE INDEX runs_by_site ON runs (site, started)",
    R"(CREATE TABLE run_keywords (
         run INTEGER NOT NULL REFERENCES runs (id),
         ordinal INTEGER NOT NULL,
         keyword BLOB NOT NULL,
         PRIMARY KEY (run, ordinal)) WITHOUT ROWID)",
    // Kept in the order of run and keyword, so that the rows of one run's keyword are read
    // together.
    R"(CREATE TABLE result_rows (
         run INTEGER NOT NULL REFERENCES runs (id),
         ordinal INTEGER NOT NULL,
         keyword BLOB NOT NULL,
         caption BLOB NOT NULL,
         link BLOB NOT NULL,
         position INTEGER NOT NULL,
         page INTEGER NOT NULL,
         rank INTEGER,
         PRIMARY KEY (run, keyword, ordinal)) WITHOUT ROWID)",
};

}  // namespace

const std::vector<THistoryUpgrade>& HistoryUpgrades() {
  static const std::vector<THistoryUpgrade> Steps{
      // 1 to 2: each keyword's answer; the pages a run read, what each was and its organic
      // results; and the latest runs' pages themselves.
      [](THistoryConnection& Connection) {
        Connection.Run(QStringLiteral("ALTER TABLE run_keywords ADD COLUMN answer TEXT"));
        Connection.Run(QStringLiteral(R"(CREATE TABLE run_pages (
            run INTEGER NOT NULL REFERENCES runs (id),
            ordinal INTEGER NOT NULL,
            keyword BLOB NOT NULL,
            page INTEGER NOT NULL,
            state TEXT NOT NULL,
            PRIMARY KEY (run, ordinal)) WITHOUT ROWID)"));
        Connection.Run(QStringLiteral(R"(CREATE TABLE page_results (
            run INTEGER NOT NULL,
            page_ordinal INTEGER NOT NULL,
            ordinal INTEGER NOT NULL,
            rank INTEGER NOT NULL,
            address BLOB NOT NULL,
            title TEXT NOT NULL,
            on_site INTEGER NOT NULL,
            PRIMARY KEY (run, page_ordinal, ordinal),
            FOREIGN KEY (run, page_ordinal) REFERENCES run_pages (run, ordinal)) WITHOUT ROWID)"));
        // The page's HTML compressed (zlib, as qCompress writes it); the marks as "x,y,w,h"
        // separated by spaces.
        Connection.Run(QStringLiteral(R"(CREATE TABLE page_evidence (
            run INTEGER NOT NULL,
            page_ordinal INTEGER NOT NULL,
            html BLOB NOT NULL,
            screenshot BLOB NOT NULL,
            marks TEXT NOT NULL,
            PRIMARY KEY (run, page_ordinal),
            FOREIGN KEY (run, page_ordinal) REFERENCES run_pages (run, ordinal)))"));
      },
      // 2 to 3: how each run searched, as the search settings write it (see SearchSettings.h);
      // the runs kept before searched with the default settings, as a desktop with none of the
      // others set.
      [](THistoryConnection& Connection) {
        Connection.Run(
            QStringLiteral("ALTER TABLE runs ADD COLUMN device TEXT NOT NULL DEFAULT 'desktop' "
                           "CHECK (device IN ('desktop', 'phone'))"));
        for (const char* Column : {"country", "language", "location"})
          Connection.Run(QStringLiteral("ALTER TABLE runs ADD COLUMN %1 TEXT NOT NULL DEFAULT ''")
                             .arg(QLatin1StringView(Column)));
      },
  };
  return Steps;
}

THistoryLayout::THistoryLayout() : THistoryLayout(HistoryUpgrades()) {}

THistoryLayout::THistoryLayout(std::vector<THistoryUpgrade> Steps) : Upgrades(std::move(Steps)) {}

qint64 THistoryLayout::Version() const { return 1 + static_cast<qint64>(Upgrades.size()); }

bool THistoryLayout::Begin(THistoryConnection& Connection) const {
  if (!Connection.Writes()) {
    Connection.Run(QStringLiteral("BEGIN"));
    const qint64 Found = FoundVersion(Connection);
    if (Found != 0 && Found < Version())
      throw THistoryFault{QStringLiteral("It was written by an older version of Quillon."),
                          THistoryFault::OlderLayout};
    return Found == 0;
  }
  for (;;) {
    Connection.Run(QStringLiteral("BEGIN IMMEDIATE"));
    try {
      const qint64 Found = FoundVersion(Connection);
      if (Found == 0 || Found == Version()) return Found == 0;
      Upgrade(Connection, Found);
    } catch (const THistoryFault&) {
      Connection.RollBack();
      throw;
    }
  }
}

void THistoryLayout::Create(THistoryConnection& Connection) const {
  for (const char* Statement : FirstLayoutStatements)
    Connection.Run(QString::fromLatin1(Statement));
  for (const THistoryUpgrade& Step : Upgrades) Step(Connection);
  Connection.Run(QStringLiteral("PRAGMA application_id = %1").arg(HistoryApplicationId));
  Connection.Run(QStringLiteral("PRAGMA user_version = %1").arg(Version()));
}

qint64 THistoryLayout::FoundVersion(THistoryConnection& Connection) const {
  const qint64 Application = Connection.Value(QStringLiteral("PRAGMA application_id")).toLongLong();
  const qint64 Found = Connection.Value(QStringLiteral("PRAGMA user_version")).toLongLong();
  if (Application == HistoryApplicationId && Found >= 1 && Found <= Version()) return Found;
  if (Application == HistoryApplicationId && Found > Version())
    throw THistoryFault{QStringLiteral("It was written by a newer version of Quillon.")};
  if (Application == 0 && Found == 0 &&
      Connection.Value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong() == 0)
    return 0;
  throw THistoryFault{QStringLiteral("It is not a history of Quillon.")};
}

void THistoryLayout::Upgrade(THistoryConnection& Connection, qint64 From) const {
  try {
    Upgrades[static_cast<size_t>(From - 1)](Connection);
    Connection.Run(QStringLiteral("PRAGMA user_version = %1").arg(From + 1));
    Connection.Run(QStringLiteral("COMMIT"));
  } catch (const THistoryFault& Fault) {
    throw THistoryFault{Fault.Why, THistoryFault::OlderLayout};
  }
}

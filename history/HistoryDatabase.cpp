#include "history/HistoryDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// SQLite's primary result codes that tell the user something.
enum TSqliteCode {
  SqlitePermission = 3,
  SqliteBusy = 5,
  SqliteLocked = 6,
  SqliteReadOnly = 8,
  SqliteCorrupt = 11,
  SqliteFull = 13,
  SqliteCannotOpen = 14,
  SqliteNotADatabase = 26,
};
// The extended result code of a read that found a journal to roll back on a file opened only for
// reading (SQLITE_READONLY_ROLLBACK).
constexpr int SqliteReadOnlyRollback = SqliteReadOnly | (3 << 8);

QString ConnectionName() {
  static std::atomic<quint64> Made{0};
  return QStringLiteral("quillon-history-%1").arg(++Made);
}

QString SystemText(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

}  // namespace

THistoryConnection::TNamedDatabase::TNamedDatabase() : Name(ConnectionName()) {
  Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
}

THistoryConnection::TNamedDatabase::~TNamedDatabase() {
  Database.close();
  Database = QSqlDatabase();
  QSqlDatabase::removeDatabase(Name);
}

THistoryConnection::THistoryConnection(const QString& FilePath, TMode Access, qint64 SizeLimit)
    : Path(FilePath), Mode(Access) {
  if (!Named.Database.isValid())
    throw THistoryFault{QStringLiteral("The SQLite driver of Qt SQL is not installed.")};
  Named.Database.setDatabaseName(Path);
  if (Mode == Reading) Named.Database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (Mode == Recovering) {
    // A roll-back begun where it cannot be finished would change the file and leave the journal.
    if (QString Refusal = AccessRefusal(); !Refusal.isEmpty()) throw THistoryFault{Refusal};
    // Read and write, never create: a file that vanished since it was found is not made anew.
    Named.Database.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=rw"));
    Named.Database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
  }
  if (!Named.Database.open()) Fail(Named.Database.lastError());
  if (SizeLimit > 0) {
    const qint64 PageSize = Value(QStringLiteral("PRAGMA page_size")).toLongLong();
    Run(QStringLiteral("PRAGMA max_page_count = %1")
            .arg(std::max<qint64>(1, SizeLimit / PageSize)));
  }
}

QSqlQuery THistoryConnection::Prepare(const QString& Sql) {
  QSqlQuery Query(Named.Database);
  Query.setForwardOnly(true);
  if (!Query.prepare(Sql)) Fail(Query.lastError());
  return Query;
}

void THistoryConnection::Run(QSqlQuery& Query) {
  if (!Query.exec()) Fail(Query.lastError());
}

QSqlQuery THistoryConnection::Run(const QString& Sql) {
  QSqlQuery Query = Prepare(Sql);
  Run(Query);
  return Query;
}

QVariant THistoryConnection::Value(const QString& Sql) {
  QSqlQuery Query = Run(Sql);
  if (!Query.next()) Fail(Query.lastError());
  return Query.value(0);
}

void THistoryConnection::RollBack() {
  // After some failures (a full disk among them) SQLite has already rolled the transaction back
  // itself, and then the statement fails harmlessly.
  try {
    Run(QStringLiteral("ROLLBACK"));
  } catch (const THistoryFault&) {
  }
}

void THistoryConnection::Fail(const QSqlError& Error) const {
  throw THistoryFault{Why(Error), Error.nativeErrorCode().toInt() == SqliteReadOnlyRollback
                                      ? THistoryFault::LeftHalfWritten
                                      : THistoryFault::Plain};
}

QString THistoryConnection::Why(const QSqlError& Error) const {
  if (QFileInfo(Path).isDir()) return QStringLiteral("It is a folder, not a file.");
  switch (Error.nativeErrorCode().toInt() & 0xff) {
    case SqliteFull:
      return QStringLiteral("The disk is full, or the history has reached its size limit.");
    case SqliteNotADatabase:
      return QStringLiteral("It is not a database.");
    case SqliteCorrupt:
      return QStringLiteral("The database is damaged.");
    case SqliteBusy:
    case SqliteLocked:
      return QStringLiteral("Another program keeps it locked.");
    case SqlitePermission:
    case SqliteReadOnly:
    case SqliteCannotOpen:
      if (QString Refusal = AccessRefusal(); !Refusal.isEmpty()) return Refusal;
      break;
  }
  return Error.databaseText() + QLatin1Char('.');
}

// Tries the access the connection needs as this process, which changes nothing: opening the
// file, and for writing or recovering, creating files beside it (SQLite keeps its journal there).
QString THistoryConnection::AccessRefusal() const {
  if (QFileInfo::exists(Path)) {
    const int Handle = open(QFile::encodeName(Path).constData(),
                            (Mode == Reading ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    const int Error = errno;
    if (Handle < 0) return QStringLiteral("It cannot be opened: %1.").arg(SystemText(Error));
    close(Handle);
  }
  if (Mode != Reading) {
    const QByteArray Folder = QFile::encodeName(QFileInfo(Path).absolutePath());
    if (faccessat(AT_FDCWD, Folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
      const int Error = errno;
      return QStringLiteral("Its folder cannot be written to: %1.").arg(SystemText(Error));
    }
  }
  return {};
}

QVariant BytesValue(const QByteArray& Bytes) {
  // A null QByteArray would be bound as SQL NULL.
  return Bytes.isNull() ? QVariant(QByteArray("")) : QVariant(Bytes);
}

QVariant TextValue(const QString& Text) {
  return Text.isNull() ? QVariant(QStringLiteral("")) : QVariant(Text);
}

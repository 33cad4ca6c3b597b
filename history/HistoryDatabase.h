#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QSqlError;

// Why a call of the history failed, in words for the user. Thrown inside the history only; the
// store turns it into the answer's error text.
struct THistoryFault {
  // What stands between the caller and the file beyond the words of Why.
  enum TCause {
    Plain,
    // A program stopped while it wrote the file, and reading it needs the write rolled back first.
    LeftHalfWritten,
    // The file has an older layout: reading it needs it brought up to date first, or bringing it
    // up to date failed.
    OlderLayout,
  };

  QString Why;
  TCause Cause = Plain;
};

// A connection of its own to the history database, closed and removed when it ends. Every
// failure throws a THistoryFault that says why, as far as the file system and SQLite tell.
class THistoryConnection {
 public:
  enum TMode { Reading, Recovering, Writing };

  // Opens the database at FilePath. Reading never writes, nor creates a missing file; Recovering
  // reads too, on a file opened for writing, so that SQLite rolls back a write that a program
  // left half done, and never creates a missing file; Writing creates the file if it is missing.
  // SizeLimit is the most bytes the file may grow to (0: no limit).
  THistoryConnection(const QString& FilePath, TMode Access, qint64 SizeLimit = 0);
  THistoryConnection(const THistoryConnection&) = delete;
  THistoryConnection& operator=(const THistoryConnection&) = delete;

  QSqlQuery Prepare(const QString& Sql);
  void Run(QSqlQuery& Query);
  // Prepares and runs a statement that takes no values.
  QSqlQuery Run(const QString& Sql);
  // The first column of the first row of a statement that takes no values.
  QVariant Value(const QString& Sql);
  // Ends the transaction unwritten; never fails.
  void RollBack();

  // Whether the connection may write: it was opened for writing or recovering.
  bool Writes() const { return Mode != Reading; }

 private:
  [[noreturn]] void Fail(const QSqlError& Error) const;
  QString Why(const QSqlError& Error) const;
  QString AccessRefusal() const;

  // A connection registered with Qt SQL under a name of its own, closed and removed when it
  // ends (also when the opening fails half-way).
  struct TNamedDatabase {
    TNamedDatabase();
    ~TNamedDatabase();
    TNamedDatabase(const TNamedDatabase&) = delete;
    TNamedDatabase& operator=(const TNamedDatabase&) = delete;

    QString Name;
    QSqlDatabase Database;
  };

  QString Path;
  TMode Mode;
  TNamedDatabase Named;
};

// A text or bytes as a value bound to a statement: never SQL NULL, even when empty.
QVariant BytesValue(const QByteArray& Bytes);
QVariant TextValue(const QString& Text);

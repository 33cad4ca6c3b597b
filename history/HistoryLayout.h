#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

class THistoryConnection;

// A step of the history's layout: changes the tables of a history of layout N into those of
// layout N + 1. It runs within the transaction that raises the file's version to N + 1, and fails
// as every call of the connection does, by throwing a THistoryFault.
using THistoryUpgrade = std::function<void(THistoryConnection& Connection)>;

// This program's steps, in order: the first takes a history of layout 1 to layout 2. A new layout
// is one more step at the end of the list; a step that a released program has run never changes.
const std::vector<THistoryUpgrade>& HistoryUpgrades();

// The layout of the history's tables: the first layout, and the steps that bring a history of an
// older layout up to date. A file tells that it is this program's history in PRAGMA
// application_id, and the version of its layout in PRAGMA user_version.
class THistoryLayout {
 public:
  // This program's layout.
  THistoryLayout();
  // The first layout followed by Upgrades, for a history of another list of steps.
  explicit THistoryLayout(std::vector<THistoryUpgrade> Upgrades);

  // The newest layout's version: 1, and one more for each step.
  qint64 Version() const;

  // Begins a transaction on Connection on a history of the newest layout, or on a database that
  // is still empty: tells whether it is empty. Throws when the database belongs to another
  // program or to a newer version of this one.
  //
  // A connection that writes first brings a history of an older layout up to date, each step in
  // a transaction of its own that also raises the version, and takes the write lock before it
  // reads the version: of two programs that open an older file at once, one runs the steps and
  // the other finds them done. A step that fails leaves the file at the last version reached and
  // throws with the cause OlderLayout; so does a connection that only reads, on an older file.
  bool Begin(THistoryConnection& Connection) const;
  // Creates the newest layout's tables in an empty database, in the transaction of Begin.
  void Create(THistoryConnection& Connection) const;

 private:
  // The version of the layout that the database holds, 0 when it is empty. Throws as Begin.
  qint64 FoundVersion(THistoryConnection& Connection) const;
  // Runs the step that follows layout From and commits it with the version it reaches.
  void Upgrade(THistoryConnection& Connection, qint64 From) const;

  std::vector<THistoryUpgrade> Upgrades;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TScreenshotView;

// The pages that a run read for a keyword: their list (the page's number, what it was, whether the
// page itself is kept) and the chosen page as the browser drew it, with the site's results boxed,
// and "Save HTML..." to save the HTML its rows were read from. A run stored before pages were kept,
// or a page whose evidence was dropped, says so in words.
class TRunPagesView : public QWidget {
  Q_OBJECT

 public:
  explicit TRunPagesView(QWidget* Parent = nullptr);

  // Shows the pages that Run read for Keyword, the first chosen; none: no run chosen.
  void ShowRun(std::optional<THistoryRun> Run, const QByteArray& Keyword);
  // The page chosen in the list (none: nullptr).
  const THistoryPage* ChosenPage() const;
  // Saves the chosen page's HTML in a file asked for with AskFileName; a failure is shown in an
  // error box.
  void SaveHtml();

  // Asks where to save, as QFileDialog::getSaveFileName does (the desktop's dialog); an empty
  // answer saves nothing.
  std::function<QString(QWidget* Parent, const QString& Caption, const QString& Suggested,
                        const QString& Filter)>
      AskFileName;
  // How many of a keyword's latest runs keep their pages, as a pruned page's note says it.
  int KeptRuns = THistoryStore::DefaultEvidenceRuns;

  QTreeWidget* PageList;
  TScreenshotView* Screenshot;
  QLabel* NoteLabel;  // why there is no picture to show; hidden while there is one
  QPushButton* SaveButton;

 private:
  void ShowChosenPage();
  void ShowNote(const QString& Note);

  std::optional<THistoryRun> Run;
  std::vector<const THistoryPage*> Pages;  // Run's pages of the keyword, as listed
};

// What a page that a run read was, in words: "results, 10 organic", "robot check", ...
QString PageDescription(const THistoryPage& Page);

#pragma once

#include <QString>

// The messages of a search run as the user reads them: in the window's boxes, on the command
// line's standard error and in the run's reports. The tests keep them apart from the program's
// own texts, so that a changed text fails the tests that expect it.
namespace runmessages {

inline const QString NoConnection =
    QStringLiteral("Unable to connect to google, check your internet connection and try again");

inline QString Refused(int Status) {
  return QStringLiteral("Google refused the search (HTTP %1). Try again later.").arg(Status);
}

// A question of the service (its consent page, a traffic check, a refusal with HTTP 403) where
// nobody can answer it.
inline const QString Unanswered = QStringLiteral(
    "Google wants an answer before it shows results (its consent page or a check that you are not "
    "a robot), and it cannot be given here. Answer it once in Quillon's window: the answer is "
    "kept for later searches.");

// A page that is no result page: Shown is what Google showed, Page the page's number.
inline QString NotResults(const QString& Shown, int Page) {
  return QStringLiteral(
             "Google showed %1 instead of the results for \"cats\" (page %2), and it cannot be "
             "answered here. The search ends; try again later.")
      .arg(Shown)
      .arg(Page);
}

inline const QString NoKeyword = QStringLiteral("You must have atlest 1 keyword(s) to search for");
inline const QString NoSite = QStringLiteral("You must have added a site to search for");
inline const QString NoBody = QStringLiteral("The loaded document has no body");

// The history's, when a run's rows are shown but not kept, followed by the reason.
inline QString NotSaved(const QString& Why) {
  return QStringLiteral(
             "The results of this search are shown, but they were not saved in the history. ") +
         Why;
}

}  // namespace runmessages

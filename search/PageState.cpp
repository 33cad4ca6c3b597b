/*
 * Classifies page states: three of them count as result pages, and each state has a short fixed
 * name, with ErrorPage named "error".
 */
#include "search/PageState.h"

// Unrecognised counts as a result page here, although TKeywordAnswer does not count it as checked.
bool IsResultPage(TPageState State) {
  return State == TPageState::Results || State == TPageState::NoMatch ||
         State == TPageState::Unrecognised;
}

QString PageStateName(TPageState State) {
  switch (State) {
    case TPageState::Results:
      return QStringLiteral("results");
    case TPageState::NoMatch:
      return QStringLiteral("no-match");
    case TPageState::Unrecognised:
      return QStringLiteral("unrecognised");
    case TPageState::Consent:
      return QStringLiteral("consent");
    case TPageState::RobotCheck:
      return QStringLiteral("robot-check");
    case TPageState::OutdatedBrowser:
      return QStringLiteral("outdated-browser");
    case TPageState::NeedsJavaScript:
      return QStringLiteral("needs-javascript");
    case TPageState::ErrorPage:
      break;
  }
  // ErrorPage breaks out to here, and so does any value outside the listed cases.
  return QStringLiteral("error");
}

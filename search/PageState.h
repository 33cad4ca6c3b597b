#pragma once

#include <QString>

// What a page of a run was, as its search engine tells it from the page's structure and the
// navigation's status.
enum class TPageState {
  Results,          // a result page with organic results
  NoMatch,          // the service's page for a search that matched nothing: a result page
  Unrecognised,     // a result page on which no organic result was recognised
  Consent,          // the service's consent page
  RobotCheck,       // its check for unusual traffic
  OutdatedBrowser,  // its page for outdated browsers
  NeedsJavaScript,  // its page asking for JavaScript
  ErrorPage,        // an error page
};

// Whether a page of that state tells where the site stands: a result page, whose organic
// results (or their absence) are the service's answer.
bool IsResultPage(TPageState State);

// The state's name as the history and the command line write it: "results", "no-match", ...
QString PageStateName(TPageState State);

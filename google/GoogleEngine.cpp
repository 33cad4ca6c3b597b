/*
 * Adapts the search-engine interface to Google by passing most calls to the free functions of
 * GoogleRules, which read the shared SearchHost that SetHost writes. NewPageReader gives a fresh
 * reader that feeds every tag and text of a page to two scans at once: the organic-result scan and
 * the page-kind reader. Read then joins them, turning the page kind and the number of results into
 * one page state. The settings rules and the texts are constants of this file, returned by
 * reference.
 */
#include "google/GoogleEngine.h"

#include <utility>

#include "google/GoogleRules.h"
#include "google/GoogleSettingsRules.h"
#include "google/OrganicResults.h"
#include "google/PageKind.h"
#include "google/SearchHost.h"
#include "platform/PageSource.h"

namespace {
// A page that looks like results but yields no organic result is reported as Unrecognised, not
// Results: Kind Results with Organic 0 gives Unrecognised, with Organic 3 gives Results.
// ErrorPage, and any value the switch does not name, ends at ErrorPage.
TPageState StateOfKind(TPageKind Kind, size_t Organic) {
  switch (Kind) {
    case TPageKind::Results:
      return Organic > 0 ? TPageState::Results : TPageState::Unrecognised;
    case TPageKind::NoMatch:
      return TPageState::NoMatch;
    case TPageKind::Consent:
      return TPageState::Consent;
    case TPageKind::RobotCheck:
      return TPageState::RobotCheck;
    case TPageKind::OutdatedBrowser:
      return TPageState::OutdatedBrowser;
    case TPageKind::NeedsJavaScript:
      return TPageState::NeedsJavaScript;
    case TPageKind::ErrorPage:
      break;
  }
  return TPageState::ErrorPage;
}

class TGooglePageReader : public TResultPageReader {
 public:
  // Both scans must see the same sequence of tags and texts; neither one filters what the other
  // gets.
  void Tag(std::string_view Text) override {
    Organic.Tag(Text);
    Kind.Tag(Text);
  }
  void Text(std::string_view Text) override {
    Organic.Text(Text);
    Kind.Text(Text);
  }
  // The kind reader is given the arrival status, host and path and the result count, so it can
  // judge the page together with what the scan found.
  TResultPage Read(const TNavigationResult& Navigation) const override {
    const TPageNavigation Arrived{Navigation.HttpStatus, Navigation.Address.host().toStdString(),
                                  Navigation.Address.path().toStdString()};
    std::vector<TOrganicResult> Results = Organic.Results();
    // The count is taken before Results is moved into the returned page, where it would no longer
    // be readable.
    const size_t Count = Results.size();
    return {std::move(Results), StateOfKind(Kind.Kind(Arrived, Count), Count)};
  }

 private:
  TOrganicResults Organic;
  TPageKindReader Kind;
};

const TGoogleSettingsRules GoogleSettingsRules;

// Aggregate initialisation fills the fields of TSearchEngineTexts by position, so the order of
// these strings must follow the order of its fields.
const TSearchEngineTexts GoogleTexts{
    QStringLiteral("Google"),
    QStringLiteral("Unable to connect to google, check your internet connection and try again"),
    QStringLiteral("Google wants an answer before it shows results (its consent page or a check "
                   "that you are not a robot), and it cannot be given here. Answer it once in "
                   "Quillon's window: the answer is kept for later searches."),
    QStringLiteral("Google did not answer within %1"),
    QStringLiteral("Google refused the search (HTTP %1). Try again later."),
    QStringLiteral("Google showed %1 instead of the results for \"%2\" (page %3), and it cannot "
                   "be answered here. The search ends; try again later."),
    QStringLiteral("Searching Google, with %1 - page %2"),
    QStringLiteral("Google asks first: answer it in its window"),
    QStringLiteral("Google asks first"),
    QStringLiteral("Google wants an answer before it shows results. Answer it here and the "
                   "search goes on."),
};
}  // namespace

QString TGoogle::Host() const { return SearchHost; }

QString TGoogle::BuiltInHost() const { return BuiltInSearchHost; }

// Every later QueryAddress and IsResultsPage call reads this value.
void TGoogle::SetHost(const QString& Host) { SearchHost = Host; }

QString TGoogle::QueryAddress(const QString& Keyword, int PageIndex,
                              const TSearchSettings& Settings) const {
  // The global qualifier reaches the free function; the unqualified name would find this member
  // itself.
  return ::QueryAddress(Keyword, PageIndex, Settings);
}

bool TGoogle::AsksQuestion(const TNavigationResult& Navigation) const {
  return ::AsksQuestion(Navigation);
}

bool TGoogle::IsResultsPage(const TNavigationResult& Navigation) const {
  return ::IsResultsPage(Navigation);
}

StringList TGoogle::ResultLinks(StringList& Hyperlinks) const { return ::ResultLinks(Hyperlinks); }

std::unique_ptr<TResultPageReader> TGoogle::NewPageReader() const {
  return std::make_unique<TGooglePageReader>();
}

const TSearchSettingsRules& TGoogle::SettingsRules() const { return GoogleSettingsRules; }

const TSearchEngineTexts& TGoogle::Texts() const { return GoogleTexts; }

// Each state without a page of its own falls through to the last answer.
QString TGoogle::PageShown(TPageState State) const {
  switch (State) {
    case TPageState::Consent:
      return QStringLiteral("its consent page");
    case TPageState::RobotCheck:
      return QStringLiteral("its check for unusual traffic");
    case TPageState::OutdatedBrowser:
      return QStringLiteral("its page for outdated browsers (\"Update your browser\")");
    case TPageState::NeedsJavaScript:
      return QStringLiteral("its page asking for JavaScript");
    case TPageState::ErrorPage:
      return QStringLiteral("an error page");
    case TPageState::Results:
    case TPageState::NoMatch:
    case TPageState::Unrecognised:
      break;
  }
  return QStringLiteral("its results");
}

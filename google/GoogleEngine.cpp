#include "google/GoogleEngine.h"

#include "google/GoogleRules.h"
#include "google/OrganicResults.h"
#include "google/SearchHost.h"

namespace {
class TGooglePageReader : public TResultPageReader {
 public:
  void Tag(std::string_view Text) override { Organic.Tag(Text); }
  std::vector<std::string> OrganicLinks() const override { return Organic.Links(); }

 private:
  TOrganicResults Organic;
};

const TSearchEngineTexts GoogleTexts{
    QStringLiteral("Google"),
    QStringLiteral("Unable to connect to google, check your internet connection and try again"),
    QStringLiteral("Google wants an answer before it shows results (its consent page or a check "
                   "that you are not a robot), and it cannot be given here. Answer it once in "
                   "Quillon's window: the answer is kept for later searches."),
    QStringLiteral("Google did not answer within %1"),
    QStringLiteral("Google refused the search (HTTP %1). Try again later."),
    QStringLiteral("Searching Google, with %1 - page %2"),
    QStringLiteral("Google asks first: answer it in its window"),
    QStringLiteral("Google asks first"),
    QStringLiteral("Google wants an answer before it shows results. Answer it here and the "
                   "search goes on."),
};
}  // namespace

QString TGoogle::Host() const { return SearchHost; }

QString TGoogle::BuiltInHost() const { return BuiltInSearchHost; }

void TGoogle::SetHost(const QString& Host) { SearchHost = Host; }

QString TGoogle::QueryAddress(const QString& Keyword, int PageIndex) const {
  return ::QueryAddress(Keyword, PageIndex);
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

const TSearchEngineTexts& TGoogle::Texts() const { return GoogleTexts; }

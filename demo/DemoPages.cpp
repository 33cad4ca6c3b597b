#include "demo/DemoPages.h"

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "fakeservice/FakeSearchService.h"

const char DemoSite[] = "http://www.quillon-demo.test/";

namespace {

// Keywords with their own placings (positions 1 to 100) of the demo site.
struct DemoKeyword {
  const char* Keyword;
  QList<int> Positions;
};
const DemoKeyword DemoKeywords[] = {
    {"desk lamps", {2, 15, 37, 64}},
    {"reading lamp", {7, 23}},
    {"lamp shades", {1, 4, 58, 91}},
};

constexpr const char* DemoPages[] = {
    "",
    "desk-lamps/",
    "desk-lamps/ilse.html",
    "reading-lamps/",
    "reading-lamps/clamp-light.html",
    "shades/linen.html",
    "shades/",
    "about.html",
};

constexpr const char* OtherSites[] = {
    "http://www.lightingdirect.test/",     "http://www.lamp-review.test/",
    "http://en.encyclopedia.test/wiki/",   "http://www.homeandstudy.test/",
    "http://www.bright-ideas.test/blog/",  "http://shop.furnishings.test/",
    "http://www.lumen-journal.test/news/", "http://forum.diyhome.test/thread/",
    "http://www.officeworks.test/",        "http://www.vintage-lights.test/catalog/",
};

// The keyword as it stands in a file name: lower-case letters and digits, the rest turned into "-".
QString Slug(const QString& Keyword) {
  static const QRegularExpression Others(QStringLiteral("[^a-z0-9]+"));
  return Keyword.toLower().replace(Others, QStringLiteral("-"));
}

QList<int> DemoPositions(const QString& Keyword) {
  for (const DemoKeyword& Known : DemoKeywords)
    if (Keyword == QLatin1String(Known.Keyword)) return Known.Positions;
  const size_t Hash = qHash(Keyword, 0);
  return {1 + static_cast<int>(Hash % 30), 31 + static_cast<int>(Hash / 30 % 70)};
}

// The property of the service that holds the demo's day.
const char* const DayProperty = "demoDay";

// A page of the demo site among the results: its placing today, which names the page, and its
// position on the demo's day.
struct TPlacing {
  int Today;
  int Position;
};

// The placings of the demo site on Day (0: today, -1: yesterday, ...). Before today a page stands
// a day's place lower for each day back, give or take two places, and now and then it is not
// found at all.
QList<TPlacing> Placings(const QString& Keyword, int Day) {
  QList<TPlacing> Found;
  const QList<int> Today = DemoPositions(Keyword);
  for (qsizetype Index = 0; Index < Today.size(); ++Index) {
    const size_t Mix = qHash(Keyword, 0) + 31 * static_cast<size_t>(Index) +
                       977 * static_cast<size_t>(std::abs(Day));
    if (Day != 0 && Mix % 5 == 0) continue;
    const int Drift = Day == 0 ? 0 : static_cast<int>(Mix / 5 % 5) - 2 - Day;
    Found.append({Today[Index], std::clamp(Today[Index] + Drift, 1, 100)});
  }
  return Found;
}

// The ten results of a result page (page index 0 to 9) on Day. The demo site's first result on a
// page shows two deeper pages of the site inside it, as the service does for a site it knows well.
QList<FakeResult> Results(const QString& Keyword, int PageIndex, int Day) {
  const QString Key = Keyword.simplified().toLower();
  const QList<TPlacing> Demos = Placings(Key, Day);
  const size_t Hash = qHash(Key, 0);
  QList<FakeResult> Page;
  bool Sitelinked = false;
  for (int Position = 10 * PageIndex + 1; Position <= 10 * PageIndex + 10; ++Position) {
    const auto Placed = std::find_if(Demos.begin(), Demos.end(), [Position](const TPlacing& Demo) {
      return Demo.Position == Position;
    });
    if (Placed == Demos.end()) {
      const size_t Pick = Hash + 7 * static_cast<size_t>(Position);
      Page.append({QByteArray(OtherSites[Pick % std::size(OtherSites)]) + Slug(Key).toUtf8() + '-' +
                       QByteArray::number(Position) + ".html",
                   {}});
      continue;
    }
    const size_t Pick = Hash + 7 * static_cast<size_t>(Placed->Today);
    FakeResult Demo{QByteArray(DemoSite) + DemoPages[Pick % std::size(DemoPages)], {}};
    if (!std::exchange(Sitelinked, true)) {
      for (size_t Step : {3u, 5u})
        Demo.Sitelinks << QByteArray(DemoSite) + DemoPages[(Pick + Step) % std::size(DemoPages)];
    }
    Page.append(Demo);
  }
  return Page;
}

// Prepares the answer to a query, whatever its country, language and location, before the service
// looks it up: the same results for a desktop and, in its layout, for a phone.
void PrepareAnswer(FakeSearchService& Service, const QByteArray& RequestLine) {
  const QByteArray Target = RequestLine.split(' ').value(1);
  const QUrl Address = QUrl::fromEncoded("http://demo" + Target);
  if (Address.path() != QLatin1String("/search")) return;
  const QUrlQuery Query(Address);
  const QString Keyword = Query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
  const int PageIndex = qBound(0, Query.queryItemValue(QStringLiteral("start")).toInt() / 10, 9);
  Service.SetResponse(Target,
                      FakeSearchService::ResultResponse(
                          Results(Keyword, PageIndex, Service.property(DayProperty).toInt()),
                          {"https://www.lamp-deals.test/" + Slug(Keyword).toUtf8()}));
}

}  // namespace

void ServeDemoPages(FakeSearchService& Service) {
  QObject::connect(&Service, &FakeSearchService::RequestReceived,
                   [&Service](const QByteArray& Line) { PrepareAnswer(Service, Line); });
}

void SetDemoDay(FakeSearchService& Service, int Day) { Service.setProperty(DayProperty, Day); }

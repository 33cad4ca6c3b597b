// The demo search service: answers the program's queries on 127.0.0.1 with result pages of its
// own, so that Quillon can be tried without the internet. Every keyword gets ten result pages;
// a few keywords have their own placings of the demo site, any other keyword gets placings
// derived from its text.
#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <iterator>

#include "tests/support/FakeSearchService.h"

namespace {

constexpr char DemoSite[] = "http://www.quillon-demo.test/";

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

// The ten result links of a result page (page index 0 to 9).
QList<QByteArray> ResultLinks(const QString& Keyword, int PageIndex) {
  const QString Key = Keyword.simplified().toLower();
  const QList<int> Positions = DemoPositions(Key);
  const size_t Hash = qHash(Key, 0);
  QList<QByteArray> Links;
  for (int Position = 10 * PageIndex + 1; Position <= 10 * PageIndex + 10; ++Position) {
    const size_t Pick = Hash + 7 * static_cast<size_t>(Position);
    if (Positions.contains(Position))
      Links << QByteArray(DemoSite) + DemoPages[Pick % std::size(DemoPages)];
    else
      Links << QByteArray(OtherSites[Pick % std::size(OtherSites)]) + Slug(Key).toUtf8() + '-' +
                   QByteArray::number(Position) + ".html";
  }
  return Links;
}

// Prepares the answer to a query before the service looks it up.
void PrepareAnswer(FakeSearchService& Service, const QByteArray& RequestLine) {
  const QByteArray Target = RequestLine.split(' ').value(1);
  const QUrl Address = QUrl::fromEncoded("http://demo" + Target);
  if (Address.path() != QLatin1String("/search")) return;
  const QUrlQuery Query(Address);
  const QString Keyword = Query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
  const int PageIndex = qBound(0, Query.queryItemValue(QStringLiteral("start")).toInt() / 10, 9);
  FakeResponse Page;
  Page.Body = FakeSearchService::ResultPage(ResultLinks(Keyword, PageIndex));
  Service.SetResponse(Target, Page);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Application(argc, argv);
  QTextStream Out(stdout);
  const quint16 Port = QCoreApplication::arguments().value(1).toUShort();
  if (Port == 0) {
    Out << "Usage: quillon_demo_service PORT\n";
    return 2;
  }
  FakeSearchService Service;
  if (!Service.Start(Port)) {
    Out << "The demo search service cannot listen on 127.0.0.1:" << Port
        << " (is another program using the port?)\n";
    return 1;
  }
  QObject::connect(&Service, &FakeSearchService::RequestReceived,
                   [&Service](const QByteArray& Line) { PrepareAnswer(Service, Line); });
  Out << "Demo search service listening on " << Service.HostAndPort() << Qt::endl;
  return Application.exec();
}

/*
 * Builds Google's query addresses from a keyword, a page index and the settings, and judges where
 * a navigation ended: at a page asking a question first, or at a results page of the current
 * SearchHost. It also reduces a page's hyperlinks to its result links. SearchHost is read at each
 * call, so a changed host applies to the next address and check.
 */
#include "google/GoogleRules.h"

#include <QUrl>

#include "google/SearchHost.h"
#include "search/ByteText.h"
#include "search/HostName.h"

namespace {
QString Encoded(const QString& Text) { return QString::fromLatin1(QUrl::toPercentEncoding(Text)); }

// The parameters of the settings that are set, beyond the language: "&gl=DE&uule=...".
QString PlaceParameters(const TSearchSettings& Settings) {
  QString Parameters;
  // Only a set country or location adds a parameter; the location's value is already
  // percent-encoded by LocationParameter.
  if (!Settings.Country.isEmpty()) Parameters += QStringLiteral("&gl=") + Encoded(Settings.Country);
  if (!Settings.Location.isEmpty())
    Parameters += QStringLiteral("&uule=") + LocationParameter(Settings.Location);
  return Parameters;
}
}  // namespace

QString QueryAddress(const QString& Keyword, int PageIndex, const TSearchSettings& Settings) {
  const QString Query = QString::fromLatin1(BytesOfText(Keyword).toPercentEncoding());
  const QString Start = QStringLiteral("http://") + SearchHost;
  // An empty language falls back to "en".
  const QString Language =
      Settings.Language.isEmpty() ? QStringLiteral("en") : Encoded(Settings.Language);
  // The first page has no start offset. Later pages skip 10 results per page: PageIndex 2 gives
  // start=20, followed by sa=N.
  if (PageIndex == 0)
    return Start + QStringLiteral("/search?hl=") + Language +
           QStringLiteral("&lr=&ie=UTF-8&oe=UTF-8&q=") + Query + PlaceParameters(Settings);
  return Start + QStringLiteral("/search?q=") + Query + QStringLiteral("&hl=") + Language +
         QStringLiteral("&lr=&ie=UTF-8&oe=UTF-8&start=") + QString::number(10 * PageIndex) +
         QStringLiteral("&sa=N") + PlaceParameters(Settings);
}

QString LocationParameter(const QString& Name) {
  const QByteArray Bytes = Name.toUtf8();
  // Field 1 (the kind) 2, field 2 (the purpose) 32, field 4 the name, its length a varint.
  QByteArray Record("\x08\x02\x10\x20\x22");
  auto Length = static_cast<quint32>(Bytes.size());
  // The length goes out as a varint, 7 bits per byte and low bits first. 200 gives 0xC8 (200 &
  // 0x7F = 72, plus the 0x80 flag), then 0x01. A length of 5 is the single byte 0x05.
  for (; Length >= 0x80; Length >>= 7) Record += static_cast<char>((Length & 0x7F) | 0x80);
  Record += static_cast<char>(Length);
  Record += Bytes;
  return QStringLiteral("w+") + QString::fromLatin1(Record.toBase64().toPercentEncoding());
}

bool AsksQuestion(const TNavigationResult& Navigation) {
  // Among HTTP errors only 429 and 403 count as a question; any other error status does not.
  if (Navigation.Outcome == TNavigationResult::HttpError)
    return Navigation.HttpStatus == 429 || Navigation.HttpStatus == 403;
  // The path comparison is exact and case-sensitive; an outcome other than Loaded or HttpError is
  // never a question.
  return Navigation.Outcome == TNavigationResult::Loaded &&
         Navigation.Address.path() != QLatin1String("/search");
}

bool IsResultsPage(const TNavigationResult& Navigation) {
  return Navigation.Outcome == TNavigationResult::Loaded &&
         Navigation.Address.path() == QLatin1String("/search") &&
         HostAndPort(Navigation.Address).compare(SearchHost, Qt::CaseInsensitive) == 0;
}

namespace {
constexpr std::string_view Http = "http://";
constexpr std::string_view Https = "https://";

bool Holds(std::string_view Text, std::string_view Part) {
  return Text.find(Part) != std::string_view::npos;
}
}  // namespace

bool IsRejectedLink(std::string_view Link) {
  return Holds(Link, "google") || (!Holds(Link, Http) && !Holds(Link, Https)) ||
         Holds(Link, "search?q=") || Link.starts_with('/');
}

StringList ResultLinks(StringList& Hyperlinks) {
  StringList Links;
  for (int Index = 0; Index < Hyperlinks.Count(); ++Index) {
    std::string& Link = Hyperlinks[Index];
    // The caller's list is changed in place, and entries that were already empty are skipped as
    // well.
    if (IsRejectedLink(Link)) Link.clear();
    if (!Link.empty()) Links.Add(Link);
  }
  return Links;
}

#include "app/SearchRules.h"

#include <QUrl>

#include "app/SearchHost.h"

QString QueryAddress(const QString& Keyword, int PageIndex) {
  const QString Query = QString::fromLatin1(QUrl::toPercentEncoding(Keyword));
  const QString Start = QStringLiteral("http://") + SearchHost;
  if (PageIndex == 0)
    return Start + QStringLiteral("/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=") + Query;
  return Start + QStringLiteral("/search?q=") + Query +
         QStringLiteral("&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=") + QString::number(10 * PageIndex) +
         QStringLiteral("&sa=N");
}

bool IsRejectedLink(std::string_view Link) {
  return Link.find("google") != std::string_view::npos ||
         Link.find("http://") == std::string_view::npos ||
         Link.find("search?q=") != std::string_view::npos || Link.starts_with('/');
}

StringList ResultLinks(StringList& Hyperlinks) {
  StringList Links;
  for (int Index = 0; Index < Hyperlinks.Count(); ++Index) {
    std::string& Link = Hyperlinks[Index];
    if (IsRejectedLink(Link)) Link.clear();
    if (!Link.empty()) Links.Add(Link);
  }
  return Links;
}

std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place) {
  if (SiteText.empty() || Link.find(SiteText) == std::string::npos) return std::nullopt;
  const std::string Caption = Link.substr(SiteText.size() - 1);
  return TResultRow{QString::fromLocal8Bit(Caption.data(), static_cast<qsizetype>(Caption.size())),
                    Keyword, QString::number(10 * PageIndex + Place),
                    QString::number(PageIndex + 1)};
}

QByteArray EightBitText(const QString& Text) {
  return Text.left(Text.indexOf(QChar(u'\0'))).toLocal8Bit();
}

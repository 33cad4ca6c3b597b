#include "sites/SiteAddress.h"

namespace {
const QString HttpPrefix = QStringLiteral("http://");
const QString HttpsPrefix = QStringLiteral("https://");

// The length of the scheme that Typed begins with, "http://" or "https://", or 0.
qsizetype PrefixLength(const QString& Typed) {
  if (Typed.startsWith(HttpPrefix)) return HttpPrefix.size();
  if (Typed.startsWith(HttpsPrefix)) return HttpsPrefix.size();
  return 0;
}
}  // namespace

QString SiteAddress(const QString& Typed) {
  // Counted from 1: the last "/" of the text, and the last one that belongs to the scheme or
  // directly follows it.
  const qsizetype LastSlash = Typed.lastIndexOf(QLatin1Char('/')) + 1;
  const qsizetype LastPrefixSlash = PrefixLength(Typed) + 1;
  if (LastSlash <= LastPrefixSlash) return Typed + QLatin1Char('/');
  return Typed.left(LastSlash);
}

bool IsSiteAddress(const QString& Typed) {
  return PrefixLength(Typed) != 0 && Typed.contains(QLatin1Char('.'));
}

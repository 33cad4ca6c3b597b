#include "platform/BrowserIdentity.h"

#include <QJsonArray>
#include <QSysInfo>

#include "platform/PhoneDevice.h"

namespace {
// The languages a browser set to Language asks pages in (its Accept-Language header and
// navigator.languages): the language, then the language without its region ("pt-BR,pt").
QString AcceptedLanguages(const QString& Language) {
  const QString Base = Language.section(u'-', 0, 0);
  return Base == Language ? Language : Language + u',' + Base;
}

// The high-entropy client hints that a browser given its user agent on its command line leaves
// empty, as the same browser tells them with its own: each brand's full version (the browser's
// own for the brands at its major version, the others' at their major version), its
// architecture and bitness, and the desktop's form factor.
QJsonObject WithOwnHints(QJsonObject Hints, const TBrowserVersion& Version) {
  if (Hints.value(QStringLiteral("fullVersionList")).toArray().isEmpty()) {
    QJsonArray Full;
    for (const QJsonValue& Brand : Hints.value(QStringLiteral("brands")).toArray()) {
      const QString Major = Brand[QStringLiteral("version")].toString();
      Full.append(QJsonObject{
          {QStringLiteral("brand"), Brand[QStringLiteral("brand")]},
          {QStringLiteral("version"),
           Major.toInt() == Version.Major() ? Version.Full : Major + QStringLiteral(".0.0.0")}});
    }
    Hints.insert(QStringLiteral("fullVersionList"), Full);
  }
  if (Hints.value(QStringLiteral("architecture")).toString().isEmpty()) {
    const QString Cpu = QSysInfo::currentCpuArchitecture();
    Hints.insert(QStringLiteral("architecture"), Cpu.startsWith(QStringLiteral("arm"))
                                                     ? QStringLiteral("arm")
                                                     : QStringLiteral("x86"));
    Hints.insert(QStringLiteral("bitness"),
                 Cpu.contains(QStringLiteral("64")) ? QStringLiteral("64") : QStringLiteral("32"));
  }
  if (Hints.value(QStringLiteral("formFactors")).toArray().isEmpty())
    Hints.insert(QStringLiteral("formFactors"), QJsonArray{QStringLiteral("Desktop")});
  return Hints;
}

// The client hints of a user agent as the DevTools method Network.setUserAgentOverride takes them,
// from the values the page's navigator.userAgentData gave.
QJsonObject UserAgentMetadata(const QJsonObject& Hints) {
  QJsonObject Metadata;
  for (const char* Key : {"brands", "fullVersionList", "platform", "platformVersion",
                          "architecture", "model", "mobile", "bitness", "wow64", "formFactors"}) {
    const QString Name = QLatin1String(Key);
    if (Hints.contains(Name)) Metadata.insert(Name, Hints.value(Name));
  }
  return Metadata;
}

// A headless build names itself so in its user agent, and may among its brands too.
QString NamedAsWithWindow(QString Agent) {
  return Agent.replace(QStringLiteral("HeadlessChrome/"), QStringLiteral("Chrome/"));
}

QJsonObject BrandsNamedAsWithWindow(QJsonObject Hints) {
  for (const char* Key : {"brands", "fullVersionList"}) {
    QJsonArray Brands = Hints.value(QLatin1String(Key)).toArray();
    for (QJsonValueRef Brand : Brands) {
      QJsonObject Named = Brand.toObject();
      if (Named.value(QStringLiteral("brand")).toString() == QStringLiteral("HeadlessChrome"))
        Named.insert(QStringLiteral("brand"), QStringLiteral("Chrome"));
      Brand = Named;
    }
    Hints.insert(QLatin1String(Key), Brands);
  }
  return Hints;
}
}  // namespace

TResult<QJsonObject> PageIdentity(const QString& BrowserAgent, const QJsonObject& ClientHints,
                                  const TBrowserVersion& Version, bool Phone,
                                  const QString& Language) {
  QString Agent = NamedAsWithWindow(BrowserAgent);
  QJsonObject Hints = BrandsNamedAsWithWindow(WithOwnHints(ClientHints, Version));
  if (Phone) {
    Agent = phonedevice::UserAgent(Agent);
    if (Agent.isEmpty())
      return TFailure{QStringLiteral("its user agent names no Chrome version: ") + BrowserAgent};
    Hints = phonedevice::ClientHints(Hints);
  }
  QJsonObject Identity{{QStringLiteral("userAgent"), Agent},
                       {QStringLiteral("userAgentMetadata"), UserAgentMetadata(Hints)}};
  if (Phone) Identity.insert(QStringLiteral("platform"), QLatin1String(phonedevice::Platform));
  if (!Language.isEmpty())
    Identity.insert(QStringLiteral("acceptLanguage"), AcceptedLanguages(Language));
  return Identity;
}

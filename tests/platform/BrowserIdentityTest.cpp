// What the pages are told the browser is, from what the browser says of itself, without a browser.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <utility>

#include "platform/BrowserIdentity.h"
#include "platform/PhoneDevice.h"

namespace {

const QString HeadlessAgent = QStringLiteral(
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "HeadlessChrome/156.0.0.0 Safari/537.36");
const TBrowserVersion Installed{QStringLiteral("156.0.8078.149"), false};

QJsonArray Brands(const QStringList& Named) {
  QJsonArray List;
  for (const QString& Each : Named) {
    List.append(QJsonObject{{QStringLiteral("brand"), Each.section(u'/', 0, 0)},
                            {QStringLiteral("version"), Each.section(u'/', 1)}});
  }
  return List;
}

QStringList Named(const QJsonValue& List) {
  QStringList Names;
  for (const QJsonValue& Brand : List.toArray()) {
    Names << Brand[QStringLiteral("brand")].toString() + u'/' +
                 Brand[QStringLiteral("version")].toString();
  }
  return Names;
}

// The hints a browser started as it is gives: all of them.
QJsonObject OwnHints() {
  return {{QStringLiteral("brands"), Brands({"Not:A-Brand/8", "HeadlessChrome/156"})},
          {QStringLiteral("fullVersionList"),
           Brands({"Not:A-Brand/8.0.0.0", "HeadlessChrome/156.0.8078.149"})},
          {QStringLiteral("platform"), QStringLiteral("Linux")},
          {QStringLiteral("architecture"), QStringLiteral("x86")},
          {QStringLiteral("bitness"), QStringLiteral("64")},
          {QStringLiteral("formFactors"), QJsonArray{QStringLiteral("Desktop")}},
          {QStringLiteral("mobile"), false}};
}

QJsonObject Metadata(const QJsonObject& Identity) {
  return Identity.value(QStringLiteral("userAgentMetadata")).toObject();
}

TEST(BrowserIdentityTest, TheDesktopIsTheBrowserItselfNamedAsWithAWindow) {
  const TResult<QJsonObject> Identity =
      PageIdentity(HeadlessAgent, OwnHints(), Installed, false, {});
  ASSERT_TRUE(Identity);
  EXPECT_EQ(Identity->value(QStringLiteral("userAgent")).toString(),
            QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                           "Chrome/156.0.0.0 Safari/537.36"));
  EXPECT_EQ(Named(Metadata(*Identity).value(QStringLiteral("brands"))),
            (QStringList{"Not:A-Brand/8", "Chrome/156"}));
  EXPECT_EQ(Named(Metadata(*Identity).value(QStringLiteral("fullVersionList"))),
            (QStringList{"Not:A-Brand/8.0.0.0", "Chrome/156.0.8078.149"}));
  EXPECT_EQ(Metadata(*Identity).value(QStringLiteral("architecture")), QStringLiteral("x86"));
  EXPECT_FALSE(Identity->contains(QStringLiteral("platform")));
  EXPECT_FALSE(Identity->contains(QStringLiteral("acceptLanguage")));
}

// A browser given its user agent on its command line leaves its high-entropy hints empty: they are
// the ones the same browser gives with its own.
TEST(BrowserIdentityTest, HintsLeftEmptyAreTheBrowsersOwn) {
  const QJsonObject Bare{{QStringLiteral("brands"), Brands({"Not:A-Brand/8", "Chromium/156"})},
                         {QStringLiteral("fullVersionList"), QJsonArray()},
                         {QStringLiteral("architecture"), QString()},
                         {QStringLiteral("bitness"), QString()},
                         {QStringLiteral("formFactors"), QJsonArray()},
                         {QStringLiteral("platform"), QStringLiteral("Linux")},
                         {QStringLiteral("mobile"), false}};
  const TResult<QJsonObject> Identity = PageIdentity(HeadlessAgent, Bare, Installed, false, {});
  ASSERT_TRUE(Identity);
  const QJsonObject Hints = Metadata(*Identity);
  EXPECT_EQ(Named(Hints.value(QStringLiteral("fullVersionList"))),
            (QStringList{"Not:A-Brand/8.0.0.0", "Chromium/156.0.8078.149"}));
  EXPECT_FALSE(Hints.value(QStringLiteral("architecture")).toString().isEmpty());
  EXPECT_TRUE(Hints.value(QStringLiteral("bitness")) == QStringLiteral("64") ||
              Hints.value(QStringLiteral("bitness")) == QStringLiteral("32"));
  EXPECT_EQ(Hints.value(QStringLiteral("formFactors")).toArray(),
            QJsonArray{QStringLiteral("Desktop")});
}

TEST(BrowserIdentityTest, APhoneIsTheSameBrowserOnThePhone) {
  const TResult<QJsonObject> Identity =
      PageIdentity(HeadlessAgent, OwnHints(), Installed, true, {});
  ASSERT_TRUE(Identity);
  EXPECT_EQ(Identity->value(QStringLiteral("userAgent")).toString(),
            phonedevice::UserAgent(HeadlessAgent));
  EXPECT_EQ(Identity->value(QStringLiteral("platform")).toString(),
            QLatin1String(phonedevice::Platform));
  const QJsonObject Hints = Metadata(*Identity);
  EXPECT_TRUE(Hints.value(QStringLiteral("mobile")).toBool());
  EXPECT_EQ(Hints.value(QStringLiteral("platform")).toString(), QStringLiteral("Android"));
  EXPECT_EQ(Named(Hints.value(QStringLiteral("fullVersionList"))),
            (QStringList{"Not:A-Brand/8.0.0.0", "Chrome/156.0.8078.149"}));

  const TResult<QJsonObject> Unnamed =
      PageIdentity(QStringLiteral("Mozilla/5.0 Something"), OwnHints(), Installed, true, {});
  ASSERT_FALSE(Unnamed);
  EXPECT_TRUE(Unnamed.Error().contains(QStringLiteral("names no Chrome version")));
}

TEST(BrowserIdentityTest, PagesAreAskedInTheLanguageThenWithoutItsRegion) {
  for (const auto& [Language, Accepted] :
       {std::pair{"pt-BR", "pt-BR,pt"}, std::pair{"de", "de"}, std::pair{"en-GB", "en-GB,en"}}) {
    const TResult<QJsonObject> Identity =
        PageIdentity(HeadlessAgent, OwnHints(), Installed, false, QLatin1String(Language));
    ASSERT_TRUE(Identity);
    EXPECT_EQ(Identity->value(QStringLiteral("acceptLanguage")).toString(),
              QLatin1String(Accepted));
  }
}

}  // namespace

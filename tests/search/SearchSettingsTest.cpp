/*
 * Checks the free functions that turn typed settings into the forms the settings keep, that accept
 * or refuse country and language codes, that map devices to names and back, and that describe
 * settings in words. Each test calls the functions directly, with no fixture or shared state. The
 * description cases run as one parameterised test, one TSearchSettings per case, given in the
 * order device, country, language, location.
 */
#include "search/SearchSettings.h"

#include <gtest/gtest.h>

#include "tests/support/QStringPrinter.h"

namespace {

using TDevice = TSearchSettings::TDevice;

// The building blocks of the engines' checks: the forms the settings keep, whatever the engine
// takes (its rules are tested with it, as Google's in tests/google/).
TEST(SearchSettingsTest, GivesTheFormsTheSettingsKeep) {
  // Blanks around the code are dropped and it is upper-cased, so " de " becomes "DE"; text of
  // blanks only gives an empty string.
  EXPECT_EQ(CountryForm(QStringLiteral(" de ")), QStringLiteral("DE"));
  EXPECT_EQ(CountryForm(QStringLiteral("  ")), QString());
  // The language part is lower-cased and a region part upper-cased ("PT-br" to "pt-BR"), while a
  // numeric region such as "419" stays as it is.
  EXPECT_EQ(LanguageForm(QStringLiteral(" PT-br")), QStringLiteral("pt-BR"));
  EXPECT_EQ(LanguageForm(QStringLiteral("De")), QStringLiteral("de"));
  EXPECT_EQ(LanguageForm(QStringLiteral("es-419 ")), QStringLiteral("es-419"));
  EXPECT_EQ(LanguageForm(QString()), QString());
  // Blanks around each comma-separated part are dropped, but an empty part is kept, so "Munich,
  // ,Germany" still has three parts.
  EXPECT_EQ(LocationForm(QStringLiteral(" Munich , Bavaria,Germany ")),
            QStringLiteral("Munich,Bavaria,Germany"));
  EXPECT_EQ(LocationForm(QStringLiteral("Munich, ,Germany")), QStringLiteral("Munich,,Germany"));
  EXPECT_EQ(LocationForm(QStringLiteral(" ")), QString());
}

TEST(SearchSettingsTest, KnowsTheCodesOfCountriesAndLanguages) {
  for (const char* Code : {"DE", "US", "BR"}) EXPECT_TRUE(IsCountryCode(QString::fromUtf8(Code)));
  // "XX" has the shape of a code and is still refused, so codes are checked against the known ones
  // and not by their length alone.
  for (const char* Code : {"", "XX", "DEU", "D", "Germany", "419"})
    EXPECT_FALSE(IsCountryCode(QString::fromUtf8(Code))) << Code;
  for (const char* Code : {"de", "pt-BR", "es-419"})
    EXPECT_TRUE(IsLanguageCode(QString::fromUtf8(Code))) << Code;
  // "pt-XX" fails on an unknown region and "de&gl=US" on its extra characters, though each begins
  // with a known language.
  for (const char* Code : {"", "xx", "deu", "german", "pt-XX", "pt-", "de-DE-X", "de&gl=US"})
    EXPECT_FALSE(IsLanguageCode(QString::fromUtf8(Code))) << Code;
}

TEST(SearchSettingsTest, NamesTheDevicesBothWays) {
  for (const TDevice Device : {TDevice::Desktop, TDevice::Phone})
    EXPECT_EQ(DeviceNamed(DeviceName(Device)), Device);
  EXPECT_EQ(DeviceNamed(QStringLiteral("Phone")), TDevice::Phone);
  EXPECT_EQ(DeviceNamed(QStringLiteral("tablet")), std::nullopt);
}

struct DescriptionCase {
  TSearchSettings Settings;
  const char* Description;
};

class SettingsDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(SettingsDescriptionTest, SaysHowTheSiteIsSearched) {
  EXPECT_EQ(SettingsDescription(GetParam().Settings), QString::fromUtf8(GetParam().Description));
}

// Phone comes first, then the place, then the language, joined by ", "; a location is named by its
// first part and stands in place of the country, and Desktop adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDescriptionTest,
    ::testing::Values(DescriptionCase{{}, ""},
                      DescriptionCase{{TDevice::Phone, "DE", "de", "Munich,Bavaria,Germany"},
                                      "as a phone in Munich, in German"},
                      DescriptionCase{{TDevice::Phone, {}, {}, {}}, "as a phone"},
                      DescriptionCase{{TDevice::Desktop, "DE", {}, {}}, "in Germany"},
                      DescriptionCase{{TDevice::Desktop, {}, "fr", {}}, "in French"},
                      DescriptionCase{{TDevice::Desktop, "US", "pt-BR", {}},
                                      "in United States, in Portuguese (Brazil)"},
                      DescriptionCase{{TDevice::Phone, {}, "de", {}}, "as a phone, in German"}));

}  // namespace

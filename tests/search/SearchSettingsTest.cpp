#include "search/SearchSettings.h"

#include <gtest/gtest.h>

#include "tests/support/QStringPrinter.h"

namespace {

using TDevice = TSearchSettings::TDevice;

// A setting as typed, and what the settings keep of it: its value in the kept form, or nothing
// when Google does not take it.
struct CheckCase {
  TResult<QString> (*Check)(const QString&);
  const char* Typed;
  const char* Kept;  // nullptr: refused
};

class SettingCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingCheckTest, KeepsWhatGoogleTakesInItsFormAndRefusesTheRest) {
  const CheckCase& Case = GetParam();
  const TResult<QString> Checked = Case.Check(QString::fromUtf8(Case.Typed));
  if (Case.Kept == nullptr) {
    EXPECT_FALSE(Checked) << Case.Typed << " gave " << Checked.ValueOr({}).toStdString();
    EXPECT_FALSE(Checked.Error().isEmpty());
  } else {
    ASSERT_TRUE(Checked) << Checked.Error().toStdString();
    EXPECT_EQ(*Checked, QString::fromUtf8(Case.Kept));
  }
}

INSTANTIATE_TEST_SUITE_P(Country, SettingCheckTest,
                         ::testing::Values(CheckCase{&CheckedCountry, "", ""},
                                           CheckCase{&CheckedCountry, "de", "DE"},
                                           CheckCase{&CheckedCountry, " US ", "US"},
                                           CheckCase{&CheckedCountry, "XX", nullptr},
                                           CheckCase{&CheckedCountry, "DEU", nullptr},
                                           CheckCase{&CheckedCountry, "Germany", nullptr},
                                           CheckCase{&CheckedCountry, "D", nullptr}));

INSTANTIATE_TEST_SUITE_P(Language, SettingCheckTest,
                         ::testing::Values(CheckCase{&CheckedLanguage, "", ""},
                                           CheckCase{&CheckedLanguage, "DE", "de"},
                                           CheckCase{&CheckedLanguage, "pt-br", "pt-BR"},
                                           CheckCase{&CheckedLanguage, "es-419", "es-419"},
                                           CheckCase{&CheckedLanguage, "xx", nullptr},
                                           CheckCase{&CheckedLanguage, "german", nullptr},
                                           CheckCase{&CheckedLanguage, "pt-XX", nullptr},
                                           CheckCase{&CheckedLanguage, "pt-", nullptr},
                                           CheckCase{&CheckedLanguage, "de-DE-x", nullptr},
                                           CheckCase{&CheckedLanguage, "de&gl=US", nullptr}));

INSTANTIATE_TEST_SUITE_P(
    Location, SettingCheckTest,
    ::testing::Values(
        CheckCase{&CheckedLocation, "", ""},
        CheckCase{&CheckedLocation, "Munich,Bavaria,Germany", "Munich,Bavaria,Germany"},
        // Google's names have no spaces around their commas.
        CheckCase{&CheckedLocation, " Munich , Bavaria, Germany ", "Munich,Bavaria,Germany"},
        CheckCase{&CheckedLocation, "Zürich,Zurich,Switzerland", "Zürich,Zurich,Switzerland"},
        CheckCase{&CheckedLocation, "Munich,,Germany", nullptr},
        CheckCase{&CheckedLocation, ",Germany", nullptr},
        CheckCase{&CheckedLocation, "Munich\tBavaria", nullptr},
        CheckCase{&CheckedLocation, "Munich\nBavaria", nullptr}));

TEST(SearchSettingsTest, RefusesALocationLongerThanGoogleTakes) {
  EXPECT_TRUE(CheckedLocation(QString(200, QLatin1Char('a'))));
  EXPECT_FALSE(CheckedLocation(QString(201, QLatin1Char('a'))));
  // The limit counts the bytes the name is sent as.
  EXPECT_FALSE(CheckedLocation(QString(101, QChar(0xFC))));
}

TEST(SearchSettingsTest, ChecksAllSettingsTogetherAndGivesTheFirstRefusal) {
  const TResult<TSearchSettings> Checked =
      CheckedSettings({TDevice::Phone, QStringLiteral("de"), QStringLiteral("DE"),
                       QStringLiteral("Munich, Bavaria,Germany")});
  ASSERT_TRUE(Checked) << Checked.Error().toStdString();
  EXPECT_EQ(*Checked, (TSearchSettings{TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                                       QStringLiteral("Munich,Bavaria,Germany")}));
  const TResult<TSearchSettings> Refused =
      CheckedSettings({TDevice::Desktop, QStringLiteral("DE"), QStringLiteral("zz"),
                       QStringLiteral("Munich,,Germany")});
  EXPECT_TRUE(Refused.Error().contains(QStringLiteral("\"zz\""))) << Refused.Error().toStdString();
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

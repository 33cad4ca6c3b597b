// The search settings that Google takes, and its messages for those it refuses, as the engine
// gives them (TGoogle::SettingsRules).
#include <gtest/gtest.h>

#include "google/GoogleEngine.h"
#include "tests/support/QStringPrinter.h"

namespace {

using TDevice = TSearchSettings::TDevice;
using TCheck = TResult<QString> (TSearchSettingsRules::*)(const QString&) const;

// Engine is constructed before Google binds to its rules, since objects at namespace scope in one
// file are initialised in declaration order. Both live until the program ends, so the reference
// holds for every test.
const TGoogle Engine;
const TSearchSettingsRules& Google = Engine.SettingsRules();

// A setting as typed, and what the settings keep of it: its value in the kept form, or nothing
// when Google does not take it.
struct CheckCase {
  // Points to one of the three single-setting checks. Each takes the typed text and gives either
  // the kept form or a refusal.
  TCheck Check;
  const char* Typed;
  const char* Kept;  // nullptr: refused
};

class SettingCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingCheckTest, KeepsWhatGoogleTakesInItsFormAndRefusesTheRest) {
  const CheckCase& Case = GetParam();
  // Calls the chosen check on Google through the pointer to member.
  const TResult<QString> Checked = (Google.*Case.Check)(QString::fromUtf8(Case.Typed));
  if (Case.Kept == nullptr) {
    // On a wrong acceptance, ValueOr with an empty default puts the value that was kept into the
    // failure message.
    EXPECT_FALSE(Checked) << Case.Typed << " gave " << Checked.ValueOr({}).toStdString();
    // A refusal must carry a message, since the settings dialog and the command line show it.
    EXPECT_FALSE(Checked.Error().isEmpty());
  } else {
    // ASSERT stops the test before *Checked would read a value that a refusal does not hold.
    ASSERT_TRUE(Checked) << Checked.Error().toStdString();
    EXPECT_EQ(*Checked, QString::fromUtf8(Case.Kept));
  }
}

// Named pointers keep each case to one line. They can be constexpr because a pointer to member is
// a constant expression.
constexpr TCheck Country = &TSearchSettingsRules::CheckedCountry;
constexpr TCheck Language = &TSearchSettingsRules::CheckedLanguage;
constexpr TCheck Location = &TSearchSettingsRules::CheckedLocation;

// An empty country is kept as empty, meaning none. A code is trimmed and put in capitals, so " US
// " gives "US". Two letters are not enough on their own: "XX" is refused, as are three-letter
// codes and names.
INSTANTIATE_TEST_SUITE_P(
    Country, SettingCheckTest,
    ::testing::Values(CheckCase{Country, "", ""}, CheckCase{Country, "de", "DE"},
                      CheckCase{Country, " US ", "US"}, CheckCase{Country, "XX", nullptr},
                      CheckCase{Country, "DEU", nullptr}, CheckCase{Country, "Germany", nullptr},
                      CheckCase{Country, "D", nullptr}));

// The language goes to lower case and a region to capitals, so "pt-br" gives "pt-BR", and a
// numeric region such as "419" stays. "de&gl=US" is refused, so a language value cannot carry a
// further query parameter into the address.
INSTANTIATE_TEST_SUITE_P(
    Language, SettingCheckTest,
    ::testing::Values(CheckCase{Language, "", ""}, CheckCase{Language, "DE", "de"},
                      CheckCase{Language, "pt-br", "pt-BR"},
                      CheckCase{Language, "es-419", "es-419"}, CheckCase{Language, "xx", nullptr},
                      CheckCase{Language, "german", nullptr}, CheckCase{Language, "pt-XX", nullptr},
                      CheckCase{Language, "pt-", nullptr}, CheckCase{Language, "de-DE-x", nullptr},
                      CheckCase{Language, "de&gl=US", nullptr}));

// White space at the ends and around commas is dropped. A location with an empty part, or with a
// tab or line break in it, is refused.
INSTANTIATE_TEST_SUITE_P(
    Location, SettingCheckTest,
    ::testing::Values(CheckCase{Location, "", ""},
                      CheckCase{Location, "Munich,Bavaria,Germany", "Munich,Bavaria,Germany"},
                      // Google's names have no spaces around their commas.
                      CheckCase{Location, " Munich , Bavaria, Germany ", "Munich,Bavaria,Germany"},
                      CheckCase{Location, "Zürich,Zurich,Switzerland", "Zürich,Zurich,Switzerland"},
                      CheckCase{Location, "Munich,,Germany", nullptr},
                      CheckCase{Location, ",Germany", nullptr},
                      CheckCase{Location, "Munich\tBavaria", nullptr},
                      CheckCase{Location, "Munich\nBavaria", nullptr}));

TEST(GoogleSettingsRulesTest, RefusesALocationLongerThanGoogleTakes) {
  // 200 ASCII letters are 200 bytes and pass, while 201 fail. 101 copies of U+00FC take two UTF-8
  // bytes each, 202 bytes in all, so they fail although they are only 101 characters.
  EXPECT_TRUE(Google.CheckedLocation(QString(200, QLatin1Char('a'))));
  EXPECT_FALSE(Google.CheckedLocation(QString(201, QLatin1Char('a'))));
  // The limit counts the bytes the name is sent as.
  EXPECT_FALSE(Google.CheckedLocation(QString(101, QChar(0xFC))));
}

// The refusals as the settings dialog and the command line show them, each naming what was typed
// without the white space around it.
TEST(GoogleSettingsRulesTest, RefusalsSayWhatGoogleTakes) {
  // The quoted name in each message is the trimmed input, so " Germany " is quoted as "Germany".
  EXPECT_EQ(Google.CheckedCountry(QStringLiteral(" Germany ")).Error(),
            QStringLiteral("\"Germany\" is not a country that Google takes: give the country's "
                           "two-letter code, such as DE or US."));
  EXPECT_EQ(Google.CheckedLanguage(QStringLiteral("german")).Error(),
            QStringLiteral("\"german\" is not a language that Google takes: give the language's "
                           "two-letter code, such as de or fr, and its region if any, such as "
                           "pt-BR."));
  EXPECT_EQ(Google.CheckedLocation(QStringLiteral("Munich,,Germany ")).Error(),
            QStringLiteral("\"Munich,,Germany\" is not a location that Google takes: give the "
                           "town or region with its region and country, separated by commas, "
                           "such as Munich,Bavaria,Germany."));
  EXPECT_EQ(Google.CheckedLocation(QString(201, QLatin1Char('a'))).Error(),
            QStringLiteral("The location's name is too long for Google: at most 200 letters, "
                           "fewer with accented letters or other scripts."));
}

// Each field goes through its own check. The country "de" comes back as "DE", the language "DE"
// comes back as "de", and the location loses the space after its first comma.
TEST(GoogleSettingsRulesTest, ChecksAllSettingsTogetherAndGivesTheFirstRefusal) {
  const TResult<TSearchSettings> Checked =
      Google.CheckedSettings({TDevice::Phone, QStringLiteral("de"), QStringLiteral("DE"),
                              QStringLiteral("Munich, Bavaria,Germany")});
  ASSERT_TRUE(Checked) << Checked.Error().toStdString();
  EXPECT_EQ(*Checked, (TSearchSettings{TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                                       QStringLiteral("Munich,Bavaria,Germany")}));
  // Here both the language "zz" and the location "Munich,,Germany" would be refused. The message
  // names "zz", so the language is checked before the location and only the first refusal is
  // given.
  const TResult<TSearchSettings> Refused =
      Google.CheckedSettings({TDevice::Desktop, QStringLiteral("DE"), QStringLiteral("zz"),
                              QStringLiteral("Munich,,Germany")});
  EXPECT_TRUE(Refused.Error().contains(QStringLiteral("\"zz\""))) << Refused.Error().toStdString();
}

}  // namespace

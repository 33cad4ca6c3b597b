#include <gtest/gtest.h>

#include <tuple>

#include "history/RunSettings.h"

namespace {

using TDevice = TSearchSettings::TDevice;

const TSearchSettings Desktop;
const TSearchSettings Phone{TDevice::Phone, {}, {}, {}};
const TSearchSettings Munich{TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                             QStringLiteral("Munich,Bavaria,Germany")};

THistoryRunSummary RunWith(qint64 Id, const TSearchSettings& Settings) {
  THistoryRunSummary Run;
  Run.Id = Id;
  Run.Settings = Settings;
  return Run;
}

TEST(RunSettings, EachSettingsIsListedOnceInTheOrderOfItsFirstRun) {
  EXPECT_EQ(SettingsSearched({RunWith(1, Phone), RunWith(2, Desktop), RunWith(3, Phone),
                              RunWith(4, Munich), RunWith(5, Desktop)}),
            (std::vector<TSearchSettings>{Phone, Desktop, Munich}));
  EXPECT_TRUE(SettingsSearched({}).empty());
}

TEST(RunSettings, NamesAreTheDescriptionsTheDefaultOnesDesktopAndTwinsToldApart) {
  EXPECT_EQ(SettingsNames({Desktop, Phone, Munich}),
            (QStringList{"desktop", "as a phone", "as a phone in Munich, German"}));
  // A country and a location of the same name read the same.
  const TSearchSettings Country{TDevice::Desktop, QStringLiteral("DE"), {}, {}};
  const TSearchSettings Location{TDevice::Desktop, {}, {}, QStringLiteral("Germany")};
  EXPECT_EQ(SettingsNames({Desktop, Country, Location}),
            (QStringList{"desktop", "in Germany (desktop, DE)", "in Germany (desktop, Germany)"}));
}

// Runs 1 and 3 on a desktop, 2 and 4 on a phone: "/both" in every run, "/desk" in run 3 alone,
// "/phone" in runs 2 and 4.
TEST(RunSettings, RanksOfOneSettingsKeepItsRunsAndThePagesTheyFound) {
  TRankHistory History{
      {RunWith(1, Desktop), RunWith(2, Phone), RunWith(3, Desktop), RunWith(4, Phone)},
      {{"/both", {{0, 1, 1}, {1, 5, 6}, {2, 2, 2}, {3, 4, 4}}},
       {"/desk", {{2, std::nullopt, 9}}},
       {"/phone", {{1, 1, 1}, {3, 3, 3}}}}};
  const auto Ids = [](const TRankHistory& Kept) {
    std::vector<qint64> Shown;
    for (const THistoryRunSummary& Run : Kept.Runs) Shown.push_back(Run.Id);
    return Shown;
  };
  // A page's places, as (run, rank, position).
  using TPlaces = std::vector<std::tuple<int, std::optional<int>, int>>;
  const auto Places = [](const TPageHistory& Page) {
    TPlaces Shown;
    for (const TPagePlace& Place : Page.Places)
      Shown.emplace_back(Place.Run, Place.Rank, Place.Position);
    return Shown;
  };

  const TRankHistory OnDesktop = RanksSearchedWith(History, Desktop);
  EXPECT_EQ(Ids(OnDesktop), (std::vector<qint64>{1, 3}));
  ASSERT_EQ(OnDesktop.Pages.size(), 2u);
  EXPECT_EQ(OnDesktop.Pages[0].Caption, "/both");
  EXPECT_EQ(Places(OnDesktop.Pages[0]), (TPlaces{{0, 1, 1}, {1, 2, 2}}));
  EXPECT_EQ(OnDesktop.Pages[1].Caption, "/desk");
  EXPECT_EQ(Places(OnDesktop.Pages[1]), (TPlaces{{1, std::nullopt, 9}}));

  const TRankHistory OnPhone = RanksSearchedWith(History, Phone);
  EXPECT_EQ(Ids(OnPhone), (std::vector<qint64>{2, 4}));
  ASSERT_EQ(OnPhone.Pages.size(), 2u);
  EXPECT_EQ(OnPhone.Pages[0].Caption, "/both");
  EXPECT_EQ(Places(OnPhone.Pages[0]), (TPlaces{{0, 5, 6}, {1, 4, 4}}));
  EXPECT_EQ(OnPhone.Pages[1].Caption, "/phone");
  EXPECT_EQ(Places(OnPhone.Pages[1]), (TPlaces{{0, 1, 1}, {1, 3, 3}}));

  EXPECT_TRUE(RanksSearchedWith(History, Munich).Pages.empty());
}

TEST(RunSettings, SerpsOfOneSettingsKeepItsRunsWithTheirResults) {
  const TSerpHistory History{{RunWith(1, Phone), RunWith(2, Desktop), RunWith(3, Phone)},
                             {{{1, "http://a.test/", QStringLiteral("A"), false}},
                              {{1, "http://b.test/", QStringLiteral("B"), false}},
                              {{1, "http://c.test/", QStringLiteral("C"), true}}}};
  const TSerpHistory OnPhone = SerpsSearchedWith(History, Phone);
  ASSERT_EQ(OnPhone.Runs.size(), 2u);
  EXPECT_EQ(OnPhone.Runs[0].Id, 1);
  EXPECT_EQ(OnPhone.Runs[1].Id, 3);
  EXPECT_EQ(OnPhone.Results,
            (std::vector<std::vector<THistoryResult>>{History.Results[0], History.Results[2]}));
}

}  // namespace

/*
 * Tests splitting a site's history by the search settings its runs used. SettingsSearched lists
 * the distinct settings, and SettingsNames labels them. RanksSearchedWith and SerpsSearchedWith
 * keep only the runs made with one settings. The rank tests flatten a TRankHistory into
 * TRanksShown, which compares run Ids and per-page places directly and prints readably when a
 * check fails.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "history/RunSettings.h"

namespace {

using TDevice = TSearchSettings::TDevice;

// Default-constructed settings, with no country, language or location, name themselves "desktop".
const TSearchSettings Desktop;
const TSearchSettings Phone{TDevice::Phone, {}, {}, {}};
const TSearchSettings Munich{TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                             QStringLiteral("Munich,Bavaria,Germany")};

// A summary with only its Id and Settings set, which is all these functions read.
THistoryRunSummary RunWith(qint64 Id, const TSearchSettings& Settings) {
  THistoryRunSummary Run;
  Run.Id = Id;
  Run.Settings = Settings;
  return Run;
}

TEST(RunSettings, EachSettingsIsListedOnceInTheOrderOfItsFirstRun) {
  // Desktop is first seen in run 2 and Munich in run 4, which gives this order.
  EXPECT_EQ(SettingsSearched({RunWith(1, Phone), RunWith(2, Desktop), RunWith(3, Phone),
                              RunWith(4, Munich), RunWith(5, Desktop)}),
            (std::vector<TSearchSettings>{Phone, Desktop, Munich}));
  EXPECT_TRUE(SettingsSearched({}).empty());
}

TEST(RunSettings, NamesAreTheDescriptionsTheDefaultOnesDesktopAndTwinsToldApart) {
  EXPECT_EQ(SettingsNames({Desktop, Phone, Munich}),
            (QStringList{"desktop", "as a phone", "as a phone in Munich, in German"}));
  // A country and a location of the same name read the same.
  const TSearchSettings Country{TDevice::Desktop, QStringLiteral("DE"), {}, {}};
  const TSearchSettings Location{TDevice::Desktop, {}, {}, QStringLiteral("Germany")};
  // The two settings share the label "in Germany", so each gets its device and its own country or
  // location in brackets.
  EXPECT_EQ(SettingsNames({Desktop, Country, Location}),
            (QStringList{"desktop", "in Germany (desktop, DE)", "in Germany (desktop, Germany)"}));
}

// A page's places, as (run, rank, position).
using TPlaces = std::vector<std::tuple<int, std::optional<int>, int>>;

// The runs of a rank history, by their numbers, and its pages with their places.
struct TRanksShown {
  std::vector<qint64> Runs;
  std::vector<std::pair<QByteArray, TPlaces>> Pages;

  friend bool operator==(const TRanksShown&, const TRanksShown&) = default;
};

// Gives gtest a readable failure message, printing "-" where a place has no rank.
void PrintTo(const TRanksShown& Ranks, std::ostream* Out) {
  *Out << "runs";
  for (const qint64 Run : Ranks.Runs) *Out << ' ' << Run;
  for (const auto& [Caption, Places] : Ranks.Pages) {
    *Out << "; " << Caption.toStdString() << ':';
    for (const auto& [Run, Rank, Position] : Places)
      *Out << " (" << Run << ", " << (Rank ? std::to_string(*Rank) : "-") << ", " << Position
           << ')';
  }
}

TRanksShown Shown(const TRankHistory& History) {
  TRanksShown Ranks;
  for (const THistoryRunSummary& Run : History.Runs) Ranks.Runs.push_back(Run.Id);
  for (const TPageHistory& Page : History.Pages) {
    TPlaces Places;
    for (const TPagePlace& Place : Page.Places)
      Places.emplace_back(Place.Run, Place.Rank, Place.Position);
    Ranks.Pages.emplace_back(Page.Caption, std::move(Places));
  }
  return Ranks;
}

// Runs 1 and 3 on a desktop, 2 and 4 on a phone: "/both" in every run, "/desk" in run 3 alone,
// "/phone" in runs 2 and 4. Each settings keeps its runs, renumbered, and the pages they found.
TEST(RunSettings, RanksOfOneSettingsKeepItsRunsAndThePagesTheyFound) {
  // A place's first number is the run's index in Runs, not its Id, and a missing rank leaves a
  // position all the same.
  const TRankHistory History{
      {RunWith(1, Desktop), RunWith(2, Phone), RunWith(3, Desktop), RunWith(4, Phone)},
      {{"/both", {{0, 1, 1}, {1, 5, 6}, {2, 2, 2}, {3, 4, 4}}},
       {"/desk", {{2, std::nullopt, 9}}},
       {"/phone", {{1, 1, 1}, {3, 3, 3}}}}};
  // For Desktop, Runs becomes {1, 3}, so "/both" keeps its places at indices 0 and 2, renumbered 0
  // and 1. "/phone" has no desktop place and is dropped, and Munich, with no runs, gives an empty
  // history.
  const std::vector<std::pair<TSearchSettings, TRanksShown>> Table{
      {Desktop, {{1, 3}, {{"/both", {{0, 1, 1}, {1, 2, 2}}}, {"/desk", {{1, std::nullopt, 9}}}}}},
      {Phone, {{2, 4}, {{"/both", {{0, 5, 6}, {1, 4, 4}}}, {"/phone", {{0, 1, 1}, {1, 3, 3}}}}}},
      {Munich, {}},
  };
  for (const auto& [Settings, Expected] : Table)
    EXPECT_EQ(Shown(RanksSearchedWith(History, Settings)), Expected)
        << SettingsDescription(Settings).toStdString();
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
  // Results run parallel to Runs by index, so the phone runs keep the first and third lists.
  EXPECT_EQ(OnPhone.Results,
            (std::vector<std::vector<THistoryResult>>{History.Results[0], History.Results[2]}));
}

}  // namespace

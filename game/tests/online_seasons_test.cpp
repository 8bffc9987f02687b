#include "game/online_seasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace wx {
namespace {

std::vector<std::string> Ids(const std::vector<online::LeaderboardDefinition>& seasons) {
  std::vector<std::string> ids;
  for (const auto& season : seasons) ids.push_back(season.id);
  return ids;
}

// The current season is the last begun by the day; before the first, there is none.
TEST(OnlineSeasons, AServiceKeepsEverySeasonBegunByTheDayTheCurrentOneLast) {
  struct Case {
    const char* day;
    std::vector<std::string> ids;
  } cases[] = {
      {"2025-02-28", {}},
      {"2025-03-01", {"2025_s1_spring"}},
      {"2025-05-31", {"2025_s1_spring"}},
      {"2025-06-01", {"2025_s1_spring", "2025_s2_summer"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(SeasonsBegunBy(c.day)), c.ids) << c.day;
  const auto later = SeasonsBegunBy("2026-12-27");
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.back().id, "2026_s4_winter");
  EXPECT_EQ(later.back().statName, "season_2026_s4");
}

// Whichever way the latest is picked (the service byte by byte, the game letter by letter), it is
// the one begun last: the ids sort in time order both ways.
TEST(OnlineSeasons, TheIdsSortInTimeOrderByteByByteAndLetterByLetter) {
  const auto seasons = Seasons();
  for (std::size_t i = 1; i < seasons.size(); ++i) {
    const std::string before = seasons[i - 1].id;
    const std::string after = seasons[i].id;
    EXPECT_LT(std::string(seasons[i - 1].start), std::string(seasons[i].start));
    EXPECT_LT(before, after);
    const auto lower = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    EXPECT_EQ(lower(before), before) << "ids are written in lower case";
    EXPECT_LT(lower(before), lower(after));
  }
  const std::string today = TodayUtc();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[4], '-');
  EXPECT_EQ(today[7], '-');
}

}  // namespace
}  // namespace wx

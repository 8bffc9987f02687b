#pragma once
// The seasons of random online matches: the settings of the online service, which the game's own
// service keeps and scripts/lobby gives a lobby server. Each season runs from its first day (UTC)
// until the next one's; a service keeps every season begun by the day, and the last of them is the
// current one, whose stat a won random match earns points in. The ids sort in time order byte by
// byte, as the service and the game both take the latest.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/messages.h"

namespace wx {

struct SeasonSetting {
  const char* id;     // the leaderboard's id: year, number, the season's word
  const char* stat;   // the stat it ranks
  const char* start;  // its first day, "YYYY-MM-DD"
};

std::span<const SeasonSetting> Seasons();
// The seasons begun by the day ("YYYY-MM-DD"), in time order: the current one last.
std::vector<online::LeaderboardDefinition> SeasonsBegunBy(std::string_view day);
// Today as the system clock has it, in UTC: "YYYY-MM-DD".
std::string TodayUtc();

}  // namespace wx

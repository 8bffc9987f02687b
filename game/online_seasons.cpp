/*
 * Keeps the table of seasons and picks those begun by a given day, which TodayUtc supplies in the
 * table's own date form.
 */
#include "game/online_seasons.h"

#include <chrono>

#include "engine/format.h"

namespace wx {

namespace {

// scripts/lobby lists the same seasons.
constexpr SeasonSetting kSeasons[] = {
    {"2025_s1_spring", "season_2025_s1", "2025-03-01"}, {"2025_s2_summer", "season_2025_s2", "2025-06-01"},
    {"2025_s3_autumn", "season_2025_s3", "2025-09-01"}, {"2025_s4_winter", "season_2025_s4", "2025-12-01"},
    {"2026_s1_spring", "season_2026_s1", "2026-03-01"}, {"2026_s2_summer", "season_2026_s2", "2026-06-01"},
    {"2026_s3_autumn", "season_2026_s3", "2026-09-01"}, {"2026_s4_winter", "season_2026_s4", "2026-12-01"},
    {"2027_s1_spring", "season_2027_s1", "2027-03-01"}, {"2027_s2_summer", "season_2027_s2", "2027-06-01"},
    {"2027_s3_autumn", "season_2027_s3", "2027-09-01"}, {"2027_s4_winter", "season_2027_s4", "2027-12-01"},
};

}  // namespace

std::span<const SeasonSetting> Seasons() { return kSeasons; }

// The table's order is kept, so its rows must stay sorted by start. "2025-09-15" gives three
// seasons with 2025_s3_autumn last; a day before "2025-03-01" gives none.
std::vector<online::LeaderboardDefinition> SeasonsBegunBy(std::string_view day) {
  std::vector<online::LeaderboardDefinition> begun;
  // Days of one form compare as text.
  for (const SeasonSetting& season : kSeasons)
    if (std::string_view(season.start) <= day) begun.push_back({season.id, season.stat});
  return begun;
}

std::string TodayUtc() {
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date(days);
  // Months and days are padded to two digits because SeasonsBegunBy compares text: an unpadded
  // "2026-3-1" would sort after "2026-12-01".
  return engine::Format("{0}-{1:D2}-{2:D2}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                        static_cast<unsigned>(date.day()));
}

}  // namespace wx

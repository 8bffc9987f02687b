/*
 * Listens to each listed medal while enabled and passes an unlock on to Steam, using the medal's
 * name as the achievement's identifier.
 */
#include "progression/steam_achievement_unlock_by_medals.h"

#include "engine/log.h"
#include "platform/consoles/steam.h"

namespace wx {

void SteamAchievementUnlockByMedals::OnEnable() {
  // Drops earlier registrations first, so that enabling twice does not report an unlock twice.
  OnDisable();
  for (const engine::Ref<Medal>& medal : medals) {
    if (!medal) continue;
    unlocked_.emplace_back(medal, medal->Unlocked.Add([this](Medal* which) { HandleMedalUnlocked(which); }, this));
  }
}

void SteamAchievementUnlockByMedals::OnDisable() {
  // A medal may be gone by now, so its reference is tested before its handler is removed.
  for (auto& [medal, handler] : unlocked_)
    if (medal) medal->Unlocked.Remove(handler);
  unlocked_.clear();
}

void SteamAchievementUnlockByMedals::HandleMedalUnlocked(Medal* medal) {
  if (!medal || !SteamManager::Initialized()) return;
  SteamUserStatsProxy* proxy = SteamUserStatsProxy::Instance();
  if (!proxy) return;
  const bool unlocked = proxy->SetAchievement(medal->name());
  if (logInfo) engine::Log::InfoFormat(this, "Unlock Steam achievement {0}: {1}", medal->name(), unlocked);
}

}  // namespace wx

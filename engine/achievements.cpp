/*
 * Keeps one registered achievement manager per world and records the increments asked of it.
 */
#include "engine/achievements.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<HaoYouAchievementManager*> instance;
}  // namespace

HaoYouAchievementManager::HaoYouAchievementManager() {
  // A refused instance leaves world_ null, so its destructor cannot clear the registered one.
  if (*instance) {
    Log::Warning("There is already an instance of HaoYouAchievementManager. This one is not used.");
    return;
  }
  *instance = this;
  world_ = &World::Current();
}

HaoYouAchievementManager::~HaoYouAchievementManager() {
  // The slot is looked up through the current world, so it is cleared only while that is the world
  // registered in.
  if (world_ && World::HasCurrent() && &World::Current() == world_ && *instance == this) *instance = nullptr;
}

HaoYouAchievementManager* HaoYouAchievementManager::Instance() { return *instance; }

void HaoYouAchievementManager::Increment(const std::string& achievementId, int step) {
  if (World::Current().platform().isEditor) return;
  Log::InfoFormat("{0} {1} by {2}", "Increment", achievementId, step);
  increments_.push_back({achievementId, step});
}

}  // namespace engine

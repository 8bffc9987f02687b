#pragma once
// The store's achievement service as the game reaches it: one instance per world while the store
// services run, none otherwise. This build has no store behind it: the instance records every
// increment it is asked for (and logs it), which is all the game and its tests look at.
#include <string>
#include <vector>

namespace engine {

class World;

class HaoYouAchievementManager {
 public:
  struct IncrementCall {
    std::string achievementId;
    int step = 0;
    bool operator==(const IncrementCall&) const = default;
  };

  HaoYouAchievementManager();
  ~HaoYouAchievementManager();
  HaoYouAchievementManager(const HaoYouAchievementManager&) = delete;
  HaoYouAchievementManager& operator=(const HaoYouAchievementManager&) = delete;

  // The current world's instance; none while no store service runs. An instance registers itself
  // in the world current when it is made (a later one while another lives is refused with a
  // warning and stays unregistered) and leaves when destroyed.
  static HaoYouAchievementManager* Instance();

  // Logs "Increment <id> by <step>" and records the call; nothing in the editor.
  void Increment(const std::string& achievementId, int step);

  // Every increment asked for, in order.
  const std::vector<IncrementCall>& Increments() const { return increments_; }

 private:
  std::vector<IncrementCall> increments_;
  // The world it registered in; none when refused.
  World* world_ = nullptr;
};

}  // namespace engine

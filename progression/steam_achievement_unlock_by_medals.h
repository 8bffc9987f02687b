#pragma once
// Ties Steam achievements to medals: on Steam, unlocking a medal of the list unlocks the Steam
// achievement of the medal's name. Without the Steam client nothing reaches Steam.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "progression/medal.h"

namespace wx {

class SteamAchievementUnlockByMedals : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Medal>> medals;
  bool logInfo = false;

  void OnEnable() override;
  void OnDisable() override;
  void HandleMedalUnlocked(Medal* medal);

 private:
  // The medals listened to, each with its registration.
  std::vector<std::pair<engine::Ref<Medal>, engine::HandlerId>> unlocked_;
};

}  // namespace wx

#pragma once
// Starts the engine vendor's cloud services when its object starts, and lets their analytics
// collect data only while the player has agreed to it: collection starts once the saved consent
// is above 0 and stops again if it drops back.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class InitializeCloudServices : public engine::Behaviour {
 public:
  // The saved consent (above 0: the player agreed). Without it nothing is ever collected.
  engine::Ref<SavableIntAsset> userGaveConsent;
  bool logInfo = false;

  void Start() override;
  engine::Routine StartDataCollectionAfterUserGaveConsent();

 private:
  bool HasConsent() const { return SavableIntAsset::Get(userGaveConsent, 0) > 0; }
};

}  // namespace wx

#pragma once
// Shows a level-experience asset as a number behaviour: the level number (1..levels + 1) or the
// experience within the level (0..what the level needs). It reads the asset again at each change
// of its saved value, not every frame, and writing its value changes nothing.
#include "engine/enum_names.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "persistence/values/savable_level_exp.h"
#include "persistence/values/savable_listening.h"

namespace wx {

class SavableLevelExpNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { LevelNumber = 0, LevelExp = 1 };
  ENGINE_ENUM_NAMES(NumberType, "SavableLevelExpNumberSync+NumberType", LevelNumber, LevelExp)

  engine::Ref<SavableLevelExp> savableLevelExp;
  NumberType numberType = NumberType::LevelExp;

  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override { return numberType == NumberType::LevelNumber ? 1.0f : 0.0f; }
  void OnEnable() override;
  void OnDisable() override { listening_.Stop(); }
  void Update() override {}

 protected:
  float SyncValue() override;

 private:
  SavableListening<int> listening_;
};

}  // namespace wx

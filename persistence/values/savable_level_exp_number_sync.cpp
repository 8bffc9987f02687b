/*
 * Picks the level number or the experience within the level by numberType, for both the value and
 * its maximum.
 */
#include "persistence/values/savable_level_exp_number_sync.h"

namespace wx {

float SavableLevelExpNumberSync::MaxValueAsFloat() const {
  // Level numbers start at 1 and one more follows the last level, so three entries give a maximum
  // of 4.
  if (numberType == NumberType::LevelNumber)
    return savableLevelExp ? static_cast<float>(savableLevelExp->LevelIndexMax() + 1) : 1.0f;
  return savableLevelExp ? static_cast<float>(savableLevelExp->LevelExpMax()) : 0.0f;
}

float SavableLevelExpNumberSync::SyncValue() {
  if (numberType == NumberType::LevelNumber)
    return savableLevelExp ? static_cast<float>(savableLevelExp->LevelNumber()) : 1.0f;
  return savableLevelExp ? static_cast<float>(savableLevelExp->LevelExp()) : 0.0f;
}

// Listening starts only here, so an asset assigned while enabled is not followed until the next
// enable.
void SavableLevelExpNumberSync::OnEnable() {
  NumberBehaviourSyncBase::OnEnable();
  if (savableLevelExp)
    listening_.Start(
        savableLevelExp->Savable(), true, [this] { CheckValueChange(false); }, this);
}

}  // namespace wx

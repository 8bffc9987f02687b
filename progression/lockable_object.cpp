#include "progression/lockable_object.h"

namespace wx {

SavableBool& LockableObject::IsNewSaver() const {
  if (!isNewSaver_) isNewSaver_ = std::make_unique<SavableBool>(name() + "_new", true, SaveLocation::SaveData);
  return *isNewSaver_;
}

LockableObject::LockState LockableObject::State() const {
  if (!lockMedal) return LockState::Unlocked;
  if (!lockMedal->IsUnlocked()) return LockState::Locked;
  return IsNewSaver().Value() ? LockState::NewlyUnlocked : LockState::Unlocked;
}

void LockableObject::SetNotNew() {
  if (State() == LockState::NewlyUnlocked) IsNewSaver().SetValue(false);
}

}  // namespace wx

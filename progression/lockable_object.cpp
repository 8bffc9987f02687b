/*
 * Works out a lock state from a medal and a saved "new" flag, and repeats the medal's unlocking as
 * an event of its own. Nothing stores the state itself: Unlock changes the medal, SetNotNew
 * changes the flag, and State combines them.
 */
#include "progression/lockable_object.h"

#include "engine/log.h"

namespace wx {

LockableObject::~LockableObject() = default;

SavableBool& LockableObject::IsNewSaver() const {
  if (!isNewSaver_) isNewSaver_ = std::make_unique<SavableBool>(name() + "_new", true, SaveLocation::SaveData);
  return *isNewSaver_;
}

void LockableObject::OnEnable() {
  // Enabling twice would otherwise leave two subscriptions.
  OnDisable();
  if (!lockMedal) return;
  lockMedal->Unlocked.Add(this, &LockableObject::OnMedalUnlocked);
  followedMedal_ = lockMedal;
}

void LockableObject::OnDisable() {
  // The handler is removed from the medal it was added to, since lockMedal may have been
  // reassigned meanwhile.
  if (followedMedal_) followedMedal_->Unlocked.Remove(this, &LockableObject::OnMedalUnlocked);
  followedMedal_ = nullptr;
}

void LockableObject::OnMedalUnlocked(Medal*) { Unlocked.Invoke(this); }

LockableObject::LockState LockableObject::State() const {
  if (!lockMedal) return LockState::Unlocked;
  if (!lockMedal->IsUnlocked()) return LockState::Locked;
  return IsNewSaver().Value() ? LockState::NewlyUnlocked : LockState::Unlocked;
}

void LockableObject::SetNotNew() {
  // While locked the flag is left alone, so showing a locked object does not use up its newness.
  if (State() == LockState::NewlyUnlocked) IsNewSaver().SetValue(false);
}

void LockableObject::Unlock() {
  const LockState state = State();
  if (state != LockState::Locked) {
    engine::Log::WarningFormat(this, "Cannot {0} in state {1}", "Unlock", engine::EnumName(state));
    return;
  }
  // The medal exists here: without one the state is Unlocked and the method has returned.
  lockMedal->SetIsUnlocked(true);
}

std::vector<LocalizedText*> LockableObject::GetAllLocalizedTexts() {
  std::vector<LocalizedText*> texts;
  for (engine::Object* source : {lockedObject.get(), static_cast<engine::Object*>(lockMedal.get())})
    if (auto* holder = dynamic_cast<ILocalizedTextsSource*>(source)) {
      std::vector<LocalizedText*> more = holder->GetAllLocalizedTexts();
      texts.insert(texts.end(), more.begin(), more.end());
    }
  return texts;
}

}  // namespace wx

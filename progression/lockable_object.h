#pragma once
// Content that the player earns (an arena, a skin): the wrapped object stays locked until its
// medal is unlocked, and is "new" from then until something has shown it (a flag saved under the
// asset's name + "_new"). While enabled, the object announces its medal's unlocking as its own.
#include <memory>
#include <vector>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "persistence/values/savable_bool.h"
#include "progression/medal.h"

namespace wx {

class LockableObject : public engine::Asset, public ILocalizedTextsSource {
 public:
  enum class LockState { NewlyUnlocked = -1, Unlocked = 0, Locked = 1 };
  ENGINE_ENUM_NAMES(LockState, "LockableObject.LockState", NewlyUnlocked, Unlocked, Locked)
  enum class LockMethod { Medal = 0 };
  ENGINE_ENUM_NAMES(LockMethod, "LockableObject.LockMethod", Medal)

  using Asset::Asset;
  ~LockableObject() override;

  // Its medal was unlocked while this was enabled.
  engine::Event<LockableObject*> Unlocked;

  // The content behind the lock.
  engine::Ref<engine::Object> lockedObject;
  LockMethod lockMethod = LockMethod::Medal;
  // None: never locked.
  engine::Ref<Medal> lockMedal;

  // Follows the lock medal's unlocking (the medal set at that moment) until disabled.
  void OnEnable();
  void OnDisable();

  // Worked out on every read from the medal and the saved flag.
  LockState State() const;
  bool IsUnlocked() const { return State() != LockState::Locked; }
  // The object that locks it: the medal (none without one).
  Medal* Lock() const { return lockMedal.get(); }
  // Newly unlocked only: the content is no longer new.
  void SetNotNew();
  // Locked only: unlocks the medal; otherwise logs "Cannot Unlock in state <state>".
  void Unlock();
  SavableBool& IsNewSaver() const;

  // The wrapped content's texts, then the medal's.
  std::vector<LocalizedText*> GetAllLocalizedTexts() override;

 private:
  void OnMedalUnlocked(Medal* medal);

  mutable std::unique_ptr<SavableBool> isNewSaver_;
  engine::Ref<Medal> followedMedal_;
};

}  // namespace wx

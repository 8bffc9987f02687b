#pragma once
// Content that the player earns (an arena, a skin): the wrapped object stays locked until its
// medal is unlocked, and is "new" from then until something has shown it (a flag saved under the
// asset's name + "_new").
#include <memory>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "persistence/values/savable_bool.h"
#include "progression/medal.h"

namespace wx {

class LockableObject : public engine::Asset {
 public:
  enum class LockState { NewlyUnlocked = -1, Unlocked = 0, Locked = 1 };
  ENGINE_ENUM_NAMES(LockState, "LockableObject.LockState", NewlyUnlocked, Unlocked, Locked)

  using Asset::Asset;

  // The content behind the lock.
  engine::Ref<engine::Object> lockedObject;
  // None: never locked.
  engine::Ref<Medal> lockMedal;

  // Worked out on every read from the medal and the saved flag.
  LockState State() const;
  bool IsUnlocked() const { return State() != LockState::Locked; }
  // Newly unlocked only: the content is no longer new.
  void SetNotNew();
  SavableBool& IsNewSaver() const;

 private:
  mutable std::unique_ptr<SavableBool> isNewSaver_;
};

}  // namespace wx

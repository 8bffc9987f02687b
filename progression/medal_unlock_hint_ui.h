#pragma once
// Tells the player what a medal earned during the scene unlocked: an instant hint for each
// lockable unlocked while the scene runs, one after another in the order of unlocking, and, when
// the scene asks (on the result screen), the ending hints: every lockable unlocked since the
// scene started again, grouped by kind of content in the groups' order.
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/numbers/bool_behaviour.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"

namespace wx {

class MedalLockableObjectsUnlockHintUi : public engine::Behaviour {
 public:
  struct LockableObjectsGroup {
    engine::Ref<LockableObjectList> lockableObjectList;
    // Prepares the hint's look for this kind of content.
    engine::SceneEvent<void> onSetupUi;

    bool Contains(const LockableObject* lockableObject) const;
    void SetupUi() { onSetupUi.Invoke(); }
  };

  struct HintUi {
    // The hint's displayers lie on and below it.
    engine::Ref<engine::Transform> root;
    bool setActorToChildrenIncludeInactive = true;
    // Shows one hint and ends.
    engine::Ref<RoutineCommandBehavior> displayCommand;
    engine::Ref<BoolBehaviour> isDisplaying;

    bool IsValid() const { return root && displayCommand; }
    bool IsDisplaying() const { return BoolBehaviour::Get(isDisplaying, false); }
    void SetIsDisplaying(bool value) { BoolBehaviour::Set(isDisplaying, value); }
    void SetLockableToDisplay(LockableObject* lockableObject) const;
  };

  std::vector<LockableObjectsGroup> lockableObjectsGroups;
  HintUi instantHintUi;
  HintUi endingHintUi;

  ~MedalLockableObjectsUnlockHintUi() override;

  // Stops the ending hints when they run and shows them again from the first.
  void DisplayEndingHints();
  void HandleLockableUnlocked(LockableObject* lockableObject);
  int FindIndexOfGroupForLockable(const LockableObject* lockableObject) const;
  // In the order of unlocking, each once.
  const std::vector<engine::Ref<LockableObject>>& UnlockedLockablesSinceStart() const {
    return unlockedLockablesSinceStart_;
  }

  void Start() override;

 private:
  engine::Routine CheckAndDisplayInstantHints();
  engine::Routine DoDisplayEndingHints();
  engine::Routine DisplayHintUiForLockable(const HintUi* hintUi, engine::Ref<LockableObject> lockable);
  void StopListening();

  std::vector<engine::Ref<LockableObject>> listened_;
  std::vector<engine::Ref<LockableObject>> unlockedLockablesSinceStart_;
};

}  // namespace wx

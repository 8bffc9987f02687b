/*
 * Collects the lockables unlocked while the scene runs and feeds them to two hint displays. Start
 * subscribes to lockables of the groups, and HandleLockableUnlocked appends them to
 * unlockedLockablesSinceStart_, the list both hint routines read. The instant routine polls that
 * list frame by frame, while the ending routine works on a sorted copy. Both show a lockable
 * through DisplayHintUiForLockable, which awaits the display command, so hints within one routine
 * do not overlap.
 */
#include "progression/medal_unlock_hint_ui.h"

#include <algorithm>

#include "progression/lockable_object_agents.h"

namespace wx {

namespace {
constexpr const char* kEndingHints = "DoDisplayEndingHints";
}  // namespace

bool MedalLockableObjectsUnlockHintUi::LockableObjectsGroup::Contains(const LockableObject* lockableObject) const {
  if (!lockableObjectList || !lockableObject) return false;
  const auto& list = lockableObjectList->LockableObjects();
  return std::any_of(list.begin(), list.end(),
                     [&](const engine::Ref<LockableObject>& item) { return item == lockableObject; });
}

void MedalLockableObjectsUnlockHintUi::HintUi::SetLockableToDisplay(LockableObject* lockableObject) const {
  if (!root) return;
  IAgent<LockableObject>::SetActorToChildren(root, engine::Ref<LockableObject>(lockableObject),
                                             setActorToChildrenIncludeInactive);
}

MedalLockableObjectsUnlockHintUi::~MedalLockableObjectsUnlockHintUi() { StopListening(); }

void MedalLockableObjectsUnlockHintUi::StopListening() {
  for (const engine::Ref<LockableObject>& lockable : listened_)
    if (lockable) lockable->Unlocked.Remove(this, &MedalLockableObjectsUnlockHintUi::HandleLockableUnlocked);
  listened_.clear();
}

void MedalLockableObjectsUnlockHintUi::Start() {
  for (const LockableObjectsGroup& group : lockableObjectsGroups) {
    if (!group.lockableObjectList) continue;
    for (const engine::Ref<LockableObject>& lockable : group.lockableObjectList->LockableObjects()) {
      // Lockables already unlocked at this point, or not tied to a medal, are not listened to and
      // so get no hint from an event.
      if (!lockable || lockable->IsUnlocked() || !lockable->lockMedal) continue;
      // A lockable may lie in several groups; a second subscription would call the handler twice
      // for one unlock.
      if (std::find(listened_.begin(), listened_.end(), lockable) != listened_.end()) continue;
      lockable->Unlocked.Add(this, &MedalLockableObjectsUnlockHintUi::HandleLockableUnlocked);
      listened_.push_back(lockable);
    }
  }
  if (instantHintUi.IsValid()) StartRoutine("CheckAndDisplayInstantHints", CheckAndDisplayInstantHints());
}

void MedalLockableObjectsUnlockHintUi::HandleLockableUnlocked(LockableObject* lockableObject) {
  if (!lockableObject) return;
  if (std::find(unlockedLockablesSinceStart_.begin(), unlockedLockablesSinceStart_.end(), lockableObject) !=
      unlockedLockablesSinceStart_.end())
    return;
  unlockedLockablesSinceStart_.emplace_back(lockableObject);
}

// The first group that holds the lockable wins when several do; -1 means none does.
int MedalLockableObjectsUnlockHintUi::FindIndexOfGroupForLockable(const LockableObject* lockableObject) const {
  if (!lockableObject) return -1;
  for (int i = 0; i < static_cast<int>(lockableObjectsGroups.size()); ++i)
    if (lockableObjectsGroups[static_cast<std::size_t>(i)].Contains(lockableObject)) return i;
  return -1;
}

engine::Routine MedalLockableObjectsUnlockHintUi::CheckAndDisplayInstantHints() {
  int shown = 0;
  while (true) {
    // The list only grows, so shown doubles as the index of the next hint. With two unlocks during
    // the first hint, shown goes from 0 to 1 and both wait their turn.
    if (shown < static_cast<int>(unlockedLockablesSinceStart_.size()) && instantHintUi.IsValid()) {
      instantHintUi.SetIsDisplaying(true);
      // Copied out of the vector, which may reallocate if another unlock arrives while the hint is
      // awaited.
      engine::Ref<LockableObject> lockable = unlockedLockablesSinceStart_[static_cast<std::size_t>(shown)];
      co_await StartRoutine(DisplayHintUiForLockable(&instantHintUi, lockable));
      ++shown;
      co_await engine::NextFrame();
    } else {
      instantHintUi.SetIsDisplaying(false);
      co_await engine::NextFrame();
    }
  }
}

void MedalLockableObjectsUnlockHintUi::DisplayEndingHints() {
  StopRoutine(kEndingHints);
  StartRoutine(kEndingHints, DoDisplayEndingHints());
}

engine::Routine MedalLockableObjectsUnlockHintUi::DoDisplayEndingHints() {
  if (unlockedLockablesSinceStart_.empty() || !endingHintUi.IsValid()) co_return;
  // A copy keeps the loop valid across its waits; unlocks arriving meanwhile are left out of this
  // run.
  std::vector<engine::Ref<LockableObject>> sorted = unlockedLockablesSinceStart_;
  // Stable, so the order of unlocking survives within a group: unlocks from groups 1, 0, 1 are
  // shown as 0, 1, 1. Lockables without a group have -1 and come first.
  std::stable_sort(sorted.begin(), sorted.end(), [this](const auto& a, const auto& b) {
    return FindIndexOfGroupForLockable(a.get()) < FindIndexOfGroupForLockable(b.get());
  });
  endingHintUi.SetIsDisplaying(true);
  for (const engine::Ref<LockableObject>& lockable : sorted)
    co_await StartRoutine(DisplayHintUiForLockable(&endingHintUi, lockable));
  endingHintUi.SetIsDisplaying(false);
}

engine::Routine MedalLockableObjectsUnlockHintUi::DisplayHintUiForLockable(const HintUi* hintUi,
                                                                           engine::Ref<LockableObject> lockable) {
  if (!hintUi || !hintUi->IsValid() || !lockable) co_return;
  const int group = FindIndexOfGroupForLockable(lockable.get());
  // The group's look is prepared before the lockable is handed over and the command runs, so the
  // hint does not start with the previous group's look.
  if (group >= 0) lockableObjectsGroups[static_cast<std::size_t>(group)].SetupUi();
  hintUi->SetLockableToDisplay(lockable.get());
  engine::Ref<RoutineCommandBehavior> command = hintUi->displayCommand;
  if (!command) co_return;
  co_await command->StartRoutine(command->ExecuteRoutine());
}

}  // namespace wx

/*
 * Keeps the event system's selection on a usable selectable under its object or one of the bonus
 * roots. IsActive decides whether this keeper may act at all, and among the enabled keepers of a
 * world it gives way to higher priorities and to later ones of equal priority. Update remembers a
 * valid selection and replaces an invalid one, LateUpdate fills in a missing one, and both do so
 * through AutoSelect. OnEnable and OnDisable maintain the shared list that the priority test
 * reads.
 */
#include "ui/selection/keep_child_selectables_selected.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "input/method/input_method_detector.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/select_sound_muting.h"

namespace wx {

namespace {
// The pad methods are numbered from 3 to 19.
bool PadOrKeyboard(InputMethod method) {
  const int value = static_cast<int>(method);
  return (value >= 3 && value <= 19) || method == InputMethod::Keyboard;
}
}  // namespace

std::vector<TransitionManager*> KeepChildSelectablesSelected::TransitionsGetter::GetTransitions() const {
  std::vector<TransitionManager*> out;
  for (const engine::Ref<engine::Transform>& root : roots) {
    if (!root) continue;
    switch (getMethod) {
      case GetMethod::ChildTreeTransitionElements:
        for (TreeTransitionElement* element :
             root->gameObject()->GetComponentsInChildren<TreeTransitionElement>(includeInactive))
          if (TransitionManager* transition = element->Transition()) out.push_back(transition);
        break;
    }
  }
  return out;
}

const std::vector<engine::Ref<KeepChildSelectablesSelected>>& KeepChildSelectablesSelected::EnabledKeepers() {
  return enabledKeepers_.Get();
}

std::vector<engine::Ref<KeepChildSelectablesSelected>>& KeepChildSelectablesSelected::Keepers() const {
  return world().Slot<std::vector<engine::Ref<KeepChildSelectablesSelected>>>(&enabledKeepers_);
}

// Each getter is resolved once, on the first call that finds it in the queue, and then removed;
// its transitions stay in activeTransitions without duplicates. Elements added below a root after
// that are not picked up unless a getter is queued again.
const std::vector<engine::Ref<TransitionManager>>& KeepChildSelectablesSelected::ActiveTransitions() {
  while (!activeTransitionsGetter.empty()) {
    const TransitionsGetter getter = std::move(activeTransitionsGetter.front());
    activeTransitionsGetter.erase(activeTransitionsGetter.begin());
    for (TransitionManager* transition : getter.GetTransitions())
      if (std::find(activeTransitions.begin(), activeTransitions.end(), transition) == activeTransitions.end())
        activeTransitions.emplace_back(transition);
  }
  return activeTransitions;
}

// The tests go from the keeper's own state to the other keepers, and the first that fails settles
// it.
bool KeepChildSelectablesSelected::IsActive() {
  if (!isActiveAndEnabled()) return false;
  if (activeByInputModule) {
    engine::EventSystem* system = engine::EventSystem::current(world());
    engine::BaseInputModule* module = system ? system->currentInputModule() : nullptr;
    if (!module || !module->enabled()) return false;
  }
  const auto& transitions = ActiveTransitions();
  // An empty list sets no condition. Otherwise one transition in its in state is enough, and
  // references that have become empty don't count.
  if (!transitions.empty() && std::none_of(transitions.begin(), transitions.end(),
                                           [](const engine::Ref<TransitionManager>& t) { return t && t->IsStateIn(); }))
    return false;
  // Without a detector the input method is no obstacle.
  if (InputMethodDetector* detector = InputMethodDetector::Instance())
    if (!PadOrKeyboard(detector->CurrentInputMethod())) return false;
  // A higher priority anywhere in the list wins; among equals the last enabled does.
  const KeepChildSelectablesSelected* latestOfMine = nullptr;
  // With A and B both at priority 1 and listed in that order, latestOfMine ends as B, so B is
  // active and A is not; a keeper at priority 2 would shut out both. A keeper that isn't in the
  // list can be barred by a higher priority but not by an equal one.
  bool listed = false;
  for (const engine::Ref<KeepChildSelectablesSelected>& keeper : Keepers()) {
    if (!keeper) continue;
    if (keeper->priority > priority) return false;
    if (keeper->priority == priority) latestOfMine = keeper.get();
    listed = listed || keeper.get() == this;
  }
  return !listed || latestOfMine == this;
}

void KeepChildSelectablesSelected::AddBonusRoot(engine::Transform* root) {
  if (!root || std::find(bonusRoots.begin(), bonusRoots.end(), root) != bonusRoots.end()) return;
  bonusRoots.emplace_back(root);
}

void KeepChildSelectablesSelected::RemoveBonusRoot(engine::Transform* root) {
  auto found = std::find(bonusRoots.begin(), bonusRoots.end(), root);
  if (found != bonusRoots.end()) bonusRoots.erase(found);
}

// A selectable in mode None is passed over, except the default one, which may be chosen whatever
// its mode.
bool KeepChildSelectablesSelected::CanBeSelected(const engine::Selectable* selectable) const {
  if (!engine::IsAlive(selectable) || !selectable->isActiveAndEnabled() || !selectable->IsInteractable()) return false;
  return selectable->navigation().mode != engine::Navigation::Mode::None || selectable == defaultChildSelectable.get();
}

bool KeepChildSelectablesSelected::IsValidChild(const engine::Transform* transform) const {
  if (!engine::IsAlive(transform)) return false;
  if (transform == this->transform() || transform->IsChildOf(this->transform())) return true;
  return std::any_of(bonusRoots.begin(), bonusRoots.end(), [transform](const engine::Ref<engine::Transform>& root) {
    return root && (transform == root.get() || transform->IsChildOf(root.get()));
  });
}

// New keepers go to the end of the list, and IsActive relies on that order to find the last
// enabled. The search keeps a keeper from being listed twice.
void KeepChildSelectablesSelected::OnEnable() {
  auto& keepers = Keepers();
  if (std::find(keepers.begin(), keepers.end(), this) == keepers.end()) keepers.emplace_back(this);
}

void KeepChildSelectablesSelected::OnDisable() {
  auto& keepers = Keepers();
  // References to keepers that no longer exist are cleared out along with this one.
  std::erase_if(keepers, [this](const engine::Ref<KeepChildSelectablesSelected>& k) { return !k || k.get() == this; });
  // Update reports the state only while the keeper runs, so the final false has to be set here.
  if (syncIsActive) syncIsActive->SetValue(false);
}

// An inactive selected object counts as no selection, and so does one without a Selectable;
// LateUpdate then looks for a replacement.
engine::Selectable* KeepChildSelectablesSelected::CurrentSelection() const {
  engine::EventSystem* system = engine::EventSystem::current(world());
  engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  if (!selected || !selected->activeInHierarchy()) return nullptr;
  return selected->GetComponent<engine::Selectable>();
}

// With no current selection nothing is chosen here. That is left to LateUpdate, so a selection
// made by other code during the same frame's updates comes first.
void KeepChildSelectablesSelected::Update() {
  const bool active = IsActive();
  if (active) {
    if (engine::Selectable* current = CurrentSelection()) {
      if (CanBeSelected(current) && IsValidChild(current->transform()))
        lastChildSelectable = current;
      else
        AutoSelect();
    }
  }
  if (syncIsActive) syncIsActive->SetValue(active);
}

void KeepChildSelectablesSelected::LateUpdate() {
  if (IsActive() && !CurrentSelection()) AutoSelect();
}

// Tries the last selected child if that is preferred, then the default, then the first usable
// selectable under the object, and finally the bonus roots in their order. The first hit ends the
// search.
void KeepChildSelectablesSelected::AutoSelect() {
  if (preferLastSelectedChild && CanBeSelected(lastChildSelectable.get())) return Select(lastChildSelectable.get());
  if (CanBeSelected(defaultChildSelectable.get())) return Select(defaultChildSelectable.get());
  for (engine::Selectable* candidate : gameObject()->GetComponentsInChildren<engine::Selectable>())
    if (CanBeSelected(candidate)) return Select(candidate);
  for (const engine::Ref<engine::Transform>& root : bonusRoots) {
    if (!root) continue;
    for (engine::Selectable* candidate : root->gameObject()->GetComponentsInChildren<engine::Selectable>())
      if (CanBeSelected(candidate)) return Select(candidate);
  }
  // Without this flag a search that finds nothing leaves the selection as it is, even if it was
  // found invalid.
  if (selectNullIfNoValidChild) Select(nullptr);
}

// Null clears the selection. The setting for muting goes along with each automatic selection,
// including that one.
void KeepChildSelectablesSelected::Select(engine::Selectable* selectable) {
  engine::EventSystem* system = engine::EventSystem::current(world());
  if (!system) return;
  SelectWithSoundMuted(*system, selectable ? selectable->gameObject() : nullptr, muteSelectSoundForAutoSelectChild);
}

}  // namespace wx

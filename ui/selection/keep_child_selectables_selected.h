#pragma once
// Keeps the interface's selection inside the panel in front while the player drives it with a pad
// or the keyboard: a selection that leaves the keeper's subtree (and its bonus roots), or that is
// lost, is replaced by the last one seen inside, the default child, or the first child that can
// take it. Of the enabled keepers only one acts: the highest priority, and among equals the one
// enabled last, so keepers form a stack by enable order. A keeper also waits for its transitions
// to be in, and for an input module when it needs one. Its own selections are silent.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "transitions/transition_manager.h"

namespace wx {

class KeepChildSelectablesSelected : public engine::Behaviour {
 public:
  // Where further transitions come from, gathered at the first read of ActiveTransitions.
  struct TransitionsGetter {
    enum class GetMethod { ChildTreeTransitionElements = 0 };
    ENGINE_ENUM_NAMES(GetMethod, "KeepChildSelectablesSelected.TransitionsGetter.GetMethod",
                      ChildTreeTransitionElements)

    std::vector<engine::Ref<engine::Transform>> roots;
    GetMethod getMethod = GetMethod::ChildTreeTransitionElements;
    bool includeInactive = true;

    // The transition managers of the menu pages on each root and below it, in hierarchy order.
    std::vector<TransitionManager*> GetTransitions() const;
  };

  int priority = 0;
  // Also taken when its navigation is off.
  engine::Ref<engine::Selectable> defaultChildSelectable;
  bool preferLastSelectedChild = true;
  bool selectNullIfNoValidChild = true;
  bool muteSelectSoundForAutoSelectChild = true;
  // Further subtrees that count as inside.
  std::vector<engine::Ref<engine::Transform>> bonusRoots;
  bool activeByInputModule = true;
  // When any: active only while one of them is in.
  std::vector<engine::Ref<TransitionManager>> activeTransitions;
  std::vector<TransitionsGetter> activeTransitionsGetter;
  // Mirrors IsActive each frame; false when disabled.
  engine::Ref<BoolBehaviour> syncIsActive;
  // The last selection seen inside that could take it.
  engine::Ref<engine::Selectable> lastChildSelectable;

  // Every enabled keeper, in the order they were enabled.
  static const std::vector<engine::Ref<KeepChildSelectablesSelected>>& EnabledKeepers();

  // Whether it holds the selection now: active and enabled; an enabled input module on the
  // current event system (with activeByInputModule); one of its transitions in (when it has any);
  // a pad or exactly the keyboard in use (when an input-method detector exists); no enabled keeper
  // of higher priority; the latest enabled of its priority.
  bool IsActive();
  // The transitions, with those of the getters appended (each getter is used once, at the first
  // read).
  const std::vector<engine::Ref<TransitionManager>>& ActiveTransitions();

  // A transform is added once; none is ignored.
  void AddBonusRoot(engine::Transform* root);
  void RemoveBonusRoot(engine::Transform* root);
  void ClearBonusRoots() { bonusRoots.clear(); }

  // Can take the selection: active and enabled, interactable (its groups included), and
  // navigable unless it is the default child.
  bool CanBeSelected(const engine::Selectable* selectable) const;
  // The keeper's object or below it, or a bonus root or below one.
  bool IsValidChild(const engine::Transform* transform) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // The selected object's selectable, when the object is active; none otherwise.
  engine::Selectable* CurrentSelection() const;
  void AutoSelect();
  void Select(engine::Selectable* selectable);

  // The enabled keepers of this keeper's own world.
  std::vector<engine::Ref<KeepChildSelectablesSelected>>& Keepers() const;

  // One list per world: each world and its scenes keep their own stack of keepers.
  static inline engine::PerWorld<std::vector<engine::Ref<KeepChildSelectablesSelected>>> enabledKeepers_;
};

}  // namespace wx

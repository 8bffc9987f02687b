#pragma once
// One page of a menu tree. Going to a page shows it and its path up to the root and hides every
// other branch; going back hides it and shows its parent. Each move also names the control to
// select once the shown page is fully in, so that menus work with a pad or the keyboard; a player
// on the mouse or on touch gets no automatic selection. The page shows and hides through the
// transition manager on its own object.
#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "transitions/transition_manager.h"

namespace wx {

class TreeTransitionElement : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(TreeTransitionElement* treeTransitionElement)>;

  // Raised whenever Active changes.
  engine::Event<TreeTransitionElement*> ActiveChanged;
  // Stay shown while a page below is the current one.
  bool activeInChildren = false;
  // Selected once this page is shown by Goto.
  engine::Ref<engine::GameObject> gotoSelected;
  engine::SceneEvent<void> onGoto;
  engine::Ref<TreeTransitionElement> parent;
  // The parent's control selected after Back from this page.
  engine::Ref<engine::GameObject> backSelected;
  engine::SceneEvent<void> onBack;
  // No automatic selection while the mouse or touch is the input method.
  bool autoDisableGotoBackSelectedByInputMethod = true;
  // The automatic selection plays no select sound.
  bool muteSelectSoundForGotoBackSelected = true;
  // Shown as part of the current path.
  bool active = false;

  TreeTransitionElement();

  // Shows this page and its path up to the root, hiding every other branch. Nothing when the page
  // is already active; a page whose object is gone only warns.
  void Goto();
  // Hides this page and shows its parent; without a parent it warns and changes nothing.
  void Back();
  // Selects gotoSelected now (not on the mouse or on touch).
  void SelectGotoSelected();

  bool Active() const { return active; }
  // A change moves the page's transition that way and raises ActiveChanged.
  void SetActive(bool value);
  TreeTransitionElement* Parent() const { return parent.get(); }
  void SetParent(TreeTransitionElement* value) { parent = value; }
  engine::GameObject* GotoSelected() const { return gotoSelected.get(); }
  void SetGotoSelected(engine::GameObject* value) { gotoSelected = value; }
  engine::GameObject* BackSelected() const { return backSelected.get(); }
  void SetBackSelected(engine::GameObject* value) { backSelected = value; }
  // The child through which the current path goes on.
  TreeTransitionElement* ActiveChild() const { return activeChild_.value.get(); }
  engine::GameObject* SelectedSceneObjectAfterIn() const { return selectedAfterIn_.value.get(); }
  // The transition manager of its own object (the scene always gives it one).
  TransitionManager* Transition() const { return GetComponent<TransitionManager>(); }
  // The topmost ancestor; none without a parent.
  TreeTransitionElement* Root() const;
  // The end of the current path from this page: the last ActiveChild.
  TreeTransitionElement* CurrentPage();

  void OnEnable() override;

 protected:
  void SetActiveChild(TreeTransitionElement* child) { activeChild_.value = child; }
  void SetSelectedSceneObjectAfterIn(engine::GameObject* selected) { selectedAfterIn_.value = selected; }

 private:
  bool GotoBackSelectedDisabled() const;
  // Hides the pages below this one along its path and forgets the path.
  void DeepDeactivate();
  void ClearSelection();
  static engine::Routine SelectAfterIn(engine::Ref<TreeTransitionElement> self);

  detail::FreshOnCopy<engine::Ref<TreeTransitionElement>> activeChild_;
  detail::FreshOnCopy<engine::Ref<engine::GameObject>> selectedAfterIn_;
};

}  // namespace wx

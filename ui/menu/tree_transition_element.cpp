/*
 * Keeps the current path of a menu tree as a chain of active children and moves it with Goto and
 * Back. Both first store the control to select on the page about to be shown and clear the
 * selection, then switch the pages. SetActive drives the transitions and tells listeners, who may
 * destroy pages, so references are checked again after it. When an active page is enabled, a
 * routine waits for its transition to finish and then selects the stored control.
 */
#include "ui/menu/tree_transition_element.h"

#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "input/method/input_method_detector.h"
#include "ui/selection/select_sound_muting.h"

namespace wx {

TreeTransitionElement::TreeTransitionElement() {
  RegisterMessage("Goto", &TreeTransitionElement::Goto);
  RegisterMessage("Back", &TreeTransitionElement::Back);
  RegisterMessage("SelectGotoSelected", &TreeTransitionElement::SelectGotoSelected);
}

void TreeTransitionElement::SetActive(bool value) {
  if (active == value) return;
  // Set before the transition and the event, so that whatever they run, OnEnable included, already
  // sees the new state.
  active = value;
  if (TransitionManager* transition = Transition()) transition->SetIsStateIn(value);
  ActiveChanged(this);
}

TreeTransitionElement* TreeTransitionElement::Root() const {
  if (!parent) return nullptr;
  TreeTransitionElement* root = parent.get();
  while (root->parent) root = root->parent.get();
  return root;
}

TreeTransitionElement* TreeTransitionElement::CurrentPage() {
  TreeTransitionElement* page = this;
  while (page->ActiveChild()) page = page->ActiveChild();
  return page;
}

bool TreeTransitionElement::GotoBackSelectedDisabled() const {
  if (!autoDisableGotoBackSelectedByInputMethod) return false;
  const InputMethod method = InputMethodDetector::CurrentInput();
  return method == InputMethod::Mouse || method == InputMethod::Touch;
}

// Leaves this page itself as it is. The next page is fetched before the current one is hidden,
// since listeners may destroy it and the link with it.
void TreeTransitionElement::DeepDeactivate() {
  // A page on the path may have gone with its scene; the path ends there.
  for (engine::Ref<TreeTransitionElement> page = activeChild_.value; page;) {
    engine::Ref<TreeTransitionElement> next = page->activeChild_.value;
    page->SetActive(false);
    if (page) page->SetActiveChild(nullptr);
    page = next;
  }
  SetActiveChild(nullptr);
}

// SelectAfterIn leaves a live selection alone, so the old one has to go before a move.
void TreeTransitionElement::ClearSelection() {
  if (engine::EventSystem* system = engine::EventSystem::current(world())) system->SetSelectedGameObject(nullptr);
}

void TreeTransitionElement::Goto() {
  if (IsDestroyPending() || gameObject()->IsDestroyPending()) {
    engine::Log::WarningFormat(this, "{0} Goto failed: The page is gone", gameObject()->name());
    return;
  }
  if (active) return;
  DeepDeactivate();
  SetSelectedSceneObjectAfterIn(gotoSelected.get());
  ClearSelection();
  SetActive(true);
  // IsAssigned tells a root, which never had a parent, from a page whose parent was destroyed: the
  // first ends the walk quietly, the second with a warning.
  for (TreeTransitionElement* page = this; page->parent.IsAssigned();) {
    TreeTransitionElement* ancestor = page->parent.get();
    if (!ancestor) {
      engine::Log::WarningFormat(page, "{0} Goto: The parent page is gone", page->gameObject()->name());
      break;
    }
    // An ancestor stays visible only if it asks to; otherwise opening a page below hides it.
    ancestor->SetActive(ancestor->activeInChildren);
    if (!ancestor->ActiveChild()) {
      ancestor->SetActiveChild(page);
    } else if (ancestor->ActiveChild() != page) {
      // Another branch was open here. If the root's path led to B and the move is to C, B and the
      // pages below it are hidden, then C takes its place. DeepDeactivate ends by clearing the
      // active child, so it must come first.
      ancestor->DeepDeactivate();
      ancestor->SetActiveChild(page);
    }
    page = ancestor;
  }
  onGoto.Invoke();
}

void TreeTransitionElement::Back() {
  if (!parent) {
    engine::Log::Warning(gameObject()->name() + " Back failed: No parent", this);
    return;
  }
  if (!active) return;
  // Held apart from the member because hiding this page runs listeners that may destroy the
  // parent; in that case the move ends without onBack.
  engine::Ref<TreeTransitionElement> up = parent;
  up->SetSelectedSceneObjectAfterIn(backSelected.get());
  ClearSelection();
  SetActive(false);
  if (!up) return;
  up->SetActiveChild(nullptr);
  up->SetActive(true);
  onBack.Invoke();
}

void TreeTransitionElement::SelectGotoSelected() {
  if (GotoBackSelectedDisabled()) return;
  if (engine::EventSystem* system = engine::EventSystem::current(world()))
    system->SetSelectedGameObject(gotoSelected.get());
}

void TreeTransitionElement::OnEnable() {
  if (active) {
    StartRoutine(SelectAfterIn(this));
    return;
  }
  // Pages off the current path start hidden.
  TransitionManager* transition = Transition();
  if (transition && transition->State() != TransitionManager::StateTypes::Out) transition->TransitionOut(true);
}

// Static and given a checked reference, because the page may be destroyed while the routine is
// suspended.
engine::Routine TreeTransitionElement::SelectAfterIn(engine::Ref<TreeTransitionElement> self) {
  while (self) {
    TransitionManager* transition = self->Transition();
    if (transition && transition->IsStateIn()) break;
    co_await engine::NextFrame();
  }
  if (!self || !self->selectedAfterIn_.value) co_return;
  engine::EventSystem* system = engine::EventSystem::current(self->world());
  if (!system) co_return;
  if (!self->GotoBackSelectedDisabled()) {
    const engine::GameObject* selected = system->currentSelectedGameObject();
    // A selection made in the meantime on a visible control is kept.
    if (!selected || !selected->activeInHierarchy())
      SelectWithSoundMuted(*system, self->selectedAfterIn_.value.get(), self->muteSelectSoundForGotoBackSelected);
  }
  // Selecting can run handlers that destroy the page, hence the check. The control is forgotten
  // even when mouse or touch input skipped the selection, so enabling the page again does not
  // select it late.
  if (self) self->SetSelectedSceneObjectAfterIn(nullptr);
}

}  // namespace wx

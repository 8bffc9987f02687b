/*
 * Sends the single and the children forms through one static write, which replaces the
 * selectable's whole navigation with a fresh one. Without a live selectable the write does
 * nothing, so callers need not check first.
 */
#include "ui/selection/selectable_navigation_agent.h"

#include "engine/game_object.h"

namespace wx {

void SelectableNavigationAgent::SetNavigationModeTo(engine::Selectable* selectable, Mode mode) {
  if (!engine::IsAlive(selectable)) return;
  engine::Navigation navigation;
  navigation.mode = mode;
  selectable->SetNavigation(navigation);
}

void SelectableNavigationAgent::SetNavigationModeTo(Mode mode) {
  SetNavigationModeTo(GetComponent<engine::Selectable>(), mode);
}

void SelectableNavigationAgent::SetChildrenNavigationModeTo(Mode mode) {
  for (engine::Selectable* selectable : gameObject()->GetComponentsInChildren<engine::Selectable>())
    SetNavigationModeTo(selectable, mode);
}

}  // namespace wx

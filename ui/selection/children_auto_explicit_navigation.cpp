/*
 * Collects the usable selectables under its object into a chain and writes explicit neighbours to
 * them. Rebuild records the chain and the settings in current_ and compares them with built_, the
 * state last written; if they match and nothing forces it, it stops there. OnEnable forces it
 * because built_ outlives OnDisable, which may have set the selectables back to automatic mode in
 * the meantime.
 */
#include "ui/selection/children_auto_explicit_navigation.h"

#include <utility>
#include <vector>

#include "ui/selection/selectable_navigation_agent.h"

namespace wx {

engine::Selectable* ChildrenAutoExplicitNavigation::SelectableOf(engine::Component* target) {
  if (!engine::IsAlive(target)) return nullptr;
  if (auto* selectable = dynamic_cast<engine::Selectable*>(target)) return selectable;
  return target->GetComponent<engine::Selectable>();
}

engine::Selectable* ChildrenAutoExplicitNavigation::SelectableOf(engine::GameObject* target) {
  return engine::IsAlive(target) ? target->GetComponent<engine::Selectable>() : nullptr;
}

void ChildrenAutoExplicitNavigation::Rebuild(bool force) {
  current_.chain.clear();
  // A selectable in mode None stays out of the chain and keeps its navigation; its neighbours are
  // linked past it.
  for (engine::Selectable* selectable : gameObject()->GetComponentsInChildren<engine::Selectable>())
    if (selectable->interactable() && selectable->navigation().mode != engine::Navigation::Mode::None)
      current_.chain.emplace_back(selectable);
  current_.direction = direction;
  current_.wrapAround = wrapAround;
  current_.up = overrideUp;
  current_.down = overrideDown;
  current_.right = overrideRight;
  current_.left = overrideLeft;
  if (!force && current_ == built_) return;
  // The swap makes the new state the last written one and hands the old vector to current_, so its
  // storage can be used again by the next call.
  std::swap(built_, current_);
  const std::vector<engine::Ref<engine::Selectable>>& chain = built_.chain;
  const size_t count = chain.size();
  // A lone selectable doesn't wrap, since it would become its own neighbour. With A, B and C and
  // wrapping on, A's previous is C and C's next is A.
  const bool wraps = wrapAround && count > 1;
  for (size_t i = 0; i < count; ++i) {
    engine::Selectable* previous = i > 0 ? chain[i - 1].get() : (wraps ? chain[count - 1].get() : nullptr);
    engine::Selectable* next = i + 1 < count ? chain[i + 1].get() : (wraps ? chain[0].get() : nullptr);
    engine::Navigation navigation;
    navigation.mode = engine::Navigation::Mode::Explicit;
    // The navigation starts out fresh, so links from an earlier build are dropped; the
    // selectable's own wrapAround flag is carried over.
    navigation.wrapAround = chain[i]->navigation().wrapAround;
    switch (direction) {
      case Direction::Vertical:
        navigation.selectOnUp = previous;
        navigation.selectOnDown = next;
        break;
      case Direction::ReversedVertical:
        navigation.selectOnUp = next;
        navigation.selectOnDown = previous;
        break;
      case Direction::Horizontal:
        navigation.selectOnLeft = previous;
        navigation.selectOnRight = next;
        break;
      case Direction::ReversedHorizontal:
        navigation.selectOnLeft = next;
        navigation.selectOnRight = previous;
        break;
    }
    if (overrideUp) navigation.selectOnUp = overrideUp;
    if (overrideDown) navigation.selectOnDown = overrideDown;
    if (overrideLeft) navigation.selectOnLeft = overrideLeft;
    if (overrideRight) navigation.selectOnRight = overrideRight;
    chain[i]->SetNavigation(navigation);
  }
}

void ChildrenAutoExplicitNavigation::OnDisable() {
  if (!resetToAutoOnDisable) return;
  // This reaches further than the chain: selectables that aren't interactable are reset too, while
  // those in mode None are left alone.
  for (engine::Selectable* selectable : gameObject()->GetComponentsInChildren<engine::Selectable>()) {
    if (selectable->navigation().mode != engine::Navigation::Mode::None)
      SelectableNavigationAgent::SetNavigationModeTo(selectable, engine::Navigation::Mode::Automatic);
  }
}

}  // namespace wx

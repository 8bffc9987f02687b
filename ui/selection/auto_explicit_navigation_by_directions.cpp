/*
 * Links selectables by position in two passes over the groups. In each Update every group gathers
 * and sorts its live members and compares them with `linked`, the record of its last linking. One
 * difference in any group relinks them all: first each group is cleared, then each fills the
 * directions that are still empty. Filling ends by renewing the record, so later frames compare
 * equal until something changes.
 */
#include "ui/selection/auto_explicit_navigation_by_directions.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/selection/selectable_navigation_agent.h"

namespace wx {

namespace {
bool IsExplicit(const engine::Selectable* selectable) {
  return selectable->navigation().mode == engine::Navigation::Mode::Explicit;
}
}  // namespace

// Goes through the whole list, not just the live ones, so an explicit selectable that has since
// been switched off is cleared as well.
void AutoExplicitNavigationByDirections::DirectionGroup::ClearExplicitNavigation() {
  for (const engine::Ref<engine::Selectable>& selectable : selectables) {
    if (selectable && IsExplicit(selectable.get()))
      SelectableNavigationAgent::SetNavigationModeTo(selectable.get(), engine::Navigation::Mode::Explicit);
  }
}

void AutoExplicitNavigationByDirections::DirectionGroup::GatherSorted() {
  sortedSelectables.clear();
  for (const engine::Ref<engine::Selectable>& selectable : selectables)
    if (selectable && selectable->interactable() && selectable->gameObject()->activeInHierarchy())
      sortedSelectables.push_back(selectable);
  const bool vertical = direction == Direction::Vertical;
  // The sort is stable: selectables at the same height (or the same x) keep the order of the
  // group's list, so a tie doesn't read as a changed order in the next frame.
  std::stable_sort(sortedSelectables.begin(), sortedSelectables.end(),
                   [vertical](const engine::Ref<engine::Selectable>& a, const engine::Ref<engine::Selectable>& b) {
                     const engine::Vector3 pa = a->transform()->position();
                     const engine::Vector3 pb = b->transform()->position();
                     return vertical ? pa.y < pb.y : pa.x < pb.x;
                   });
}

void AutoExplicitNavigationByDirections::DirectionGroup::NoteLinked() {
  linked.clear();
  for (const engine::Ref<engine::Selectable>& selectable : sortedSelectables)
    linked.emplace_back(selectable, IsExplicit(selectable.get()));
}

bool AutoExplicitNavigationByDirections::DirectionGroup::HasChanged() {
  GatherSorted();
  // Comparing the sizes first keeps the index below valid for both lists.
  if (sortedSelectables.size() != linked.size()) return true;
  for (size_t i = 0; i < linked.size(); ++i)
    if (linked[i].first != sortedSelectables[i] || linked[i].second != IsExplicit(sortedSelectables[i].get()))
      return true;
  return false;
}

void AutoExplicitNavigationByDirections::DirectionGroup::UpdateExplicitNavigation() {
  GatherSorted();
  const bool vertical = direction == Direction::Vertical;
  for (size_t i = 0; i < sortedSelectables.size(); ++i) {
    engine::Selectable* selectable = sortedSelectables[i].get();
    if (!IsExplicit(selectable)) continue;
    // With heights 10, 50 and 90, the middle one gets the one at 10 as down and the one at 90 as
    // up. The lowest has no `before` and the highest no `after`, so those directions are not
    // filled here.
    engine::Selectable* before = i > 0 ? sortedSelectables[i - 1].get() : nullptr;
    engine::Selectable* after = i + 1 < sortedSelectables.size() ? sortedSelectables[i + 1].get() : nullptr;
    engine::Navigation navigation = selectable->navigation();
    auto fill = [](engine::Ref<engine::Selectable>& target, engine::Selectable* neighbour) {
      // A direction already filled is left alone, so where two groups run the same way, the
      // earlier one in directionGroups wins for a selectable they share, provided it has a
      // neighbour to offer.
      if (!target && neighbour) target = neighbour;
    };
    fill(vertical ? navigation.selectOnDown : navigation.selectOnLeft, before);
    fill(vertical ? navigation.selectOnUp : navigation.selectOnRight, after);
    selectable->SetNavigation(navigation);
  }
  NoteLinked();
}

void AutoExplicitNavigationByDirections::Update() {
  bool changed = false;
  for (DirectionGroup& group : directionGroups) changed = group.HasChanged() || changed;
  if (!changed) return;
  for (DirectionGroup& group : directionGroups) group.ClearExplicitNavigation();
  for (DirectionGroup& group : directionGroups) group.UpdateExplicitNavigation();
}

}  // namespace wx

/*
 * Hands each progress value to the widgets on this object and then to the bonus widgets, along
 * with a direction taken from the manager's state. The object's own widgets come from a list
 * gathered once, while AllWidgets searches the object on each call.
 */
#include "transitions/widget_transition_manager.h"

#include <algorithm>

#include "engine/game_object.h"

namespace wx {

namespace {
std::vector<engine::Ref<TransitionWidget>> WidgetsOn(const engine::GameObject* object) {
  std::vector<engine::Ref<TransitionWidget>> out;
  for (TransitionWidget* widget : object->GetComponents<TransitionWidget>()) out.emplace_back(widget);
  return out;
}
}  // namespace

const std::vector<engine::Ref<TransitionWidget>>& WidgetTransitionManager::MyWidgets() {
  Gathered& gathered = myWidgets_.value;
  if (!gathered.done) {
    // A separate flag, so that an object without widgets is not searched again on each progress
    // update. Widgets put on the object after this point are not driven unless added as bonus
    // widgets.
    gathered.done = true;
    gathered.list = WidgetsOn(gameObject());
  }
  return gathered.list;
}

std::vector<engine::Ref<TransitionWidget>> WidgetTransitionManager::AllWidgets() const {
  std::vector<engine::Ref<TransitionWidget>> all;
  if (!ignoreMyWidgets) all = WidgetsOn(gameObject());
  all.insert(all.end(), bonusWidgets.begin(), bonusWidgets.end());
  return all;
}

void WidgetTransitionManager::AddBonusWidget(TransitionWidget* widget) {
  if (!engine::IsAlive(widget)) return;
  if (std::find(bonusWidgets.begin(), bonusWidgets.end(), widget) != bonusWidgets.end()) return;
  bonusWidgets.emplace_back(widget);
  UpdateByCurrentProgress();
}

void WidgetTransitionManager::RemoveBonusWidget(TransitionWidget* widget) {
  // The reference of a destroyed widget therefore stays in the list; the update loop passes over
  // it.
  if (!engine::IsAlive(widget)) return;
  auto it = std::find(bonusWidgets.begin(), bonusWidgets.end(), widget);
  if (it == bonusWidgets.end()) return;
  bonusWidgets.erase(it);
  UpdateByCurrentProgress();
}

void WidgetTransitionManager::OnProgressValueUpdated(float progress) {
  // Read once, so the widgets in this pass share one direction even if one of them changes the
  // manager's state.
  const bool isIn = IsInOrTransitionIn();
  if (!ignoreMyWidgets)
    for (const auto& widget : MyWidgets())
      if (widget) widget->UpdateWidgetProgress(progress, isIn);
  // A copy: a widget may add or remove bonus widgets while it moves.
  const std::vector<engine::Ref<TransitionWidget>> bonus = bonusWidgets;
  for (const auto& widget : bonus)
    if (widget) widget->UpdateWidgetProgress(progress, isIn);
}

}  // namespace wx

/*
 * Turns pointer events into changes of the event system's current selection. Both handlers resolve
 * their object by the same target rule and then compare it with the current selection, so entering
 * an object that is already selected sends no second selection. A press in progress, or the lack
 * of a target or an event system, leaves the selection as it is.
 */
#include "ui/selection/select_on_pointer_enter.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"

namespace wx {

engine::GameObject* SelectOnPointerEnter::Target(const engine::PointerEventData& eventData) const {
  return selectTargetType == SelectTargetTypes::Self ? gameObject() : eventData.pointerEnter();
}

void SelectOnPointerEnter::LogPointer(const char* what, const engine::PointerEventData& eventData) const {
  if (logInfo)
    engine::Log::InfoFormat(this, "{0}: enter = {1}, press = {2}", what, eventData.pointerEnter(),
                            eventData.pointerPress());
}

void SelectOnPointerEnter::OnPointerEnter(engine::PointerEventData& eventData) {
  LogPointer("OnPointerEnter", eventData);
  if (eventData.pointerPress()) return;
  engine::GameObject* target = Target(eventData);
  engine::EventSystem* system = engine::EventSystem::current(world());
  if (target && system && system->currentSelectedGameObject() != target) system->SetSelectedGameObject(target);
}

void SelectOnPointerEnter::OnPointerExit(engine::PointerEventData& eventData) {
  LogPointer("OnPointerExit", eventData);
  if (!deselectOnExit || eventData.pointerPress()) return;
  engine::GameObject* target = Target(eventData);
  engine::EventSystem* system = engine::EventSystem::current(world());
  // If something else has moved the selection since the pointer entered, that newer selection is
  // kept.
  if (target && system && system->currentSelectedGameObject() == target) system->SetSelectedGameObject(nullptr);
}

}  // namespace wx

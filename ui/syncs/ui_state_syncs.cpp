/*
 * Turns selection, submit and drag events into a flag and tells the number's listeners when it
 * flips. The writes here go through SetValueAsFloat, which compares the value before and after, so
 * repeated events stay silent. The subtree check polls the event system, while the others react to
 * callbacks.
 */
#include "ui/syncs/ui_state_syncs.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"

namespace wx {

void UiStateNumberSync::SetValueAsFloat(float value) {
  const float before = ValueAsFloat();
  if (value == before) return;
  SetFlag(value > 0);
  // Read again, as any positive value becomes 1: writing 0.5 over 0 announces +1, over 1 nothing.
  const float after = ValueAsFloat();
  if (after != before) OnValueAsFloatChanged(after - before);
}

void UiHasSelectedChildNumberSync::Refresh() {
  const engine::Transform* root = uiRoot ? uiRoot.get() : transform();
  const engine::EventSystem* system = engine::EventSystem::current(world());
  const engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  bool below = false;
  // Climbs from the selected object through its parents; the root itself counts as inside.
  for (const engine::Transform* at = engine::IsAlive(selected) ? selected->transform() : nullptr; at && !below;
       at = at->parent())
    below = at == root;
  SetValueAsFloat(below ? 1.f : 0.f);
}

void UiIsSelectedNumberSync::OnEnable() {
  const engine::EventSystem* system = engine::EventSystem::current(world());
  SetValueAsFloat(system && system->currentSelectedGameObject() == gameObject() ? 1.f : 0.f);
}

void UiIsPressingNumberSync::OnSubmit(engine::BaseEventData&) {
  SetValueAsFloat(1);
  // A second submit restarts the wait, so the earlier routine cannot clear the flag too soon.
  StopRoutine(clear_);
  clear_ = StartRoutine(ClearAfterSubmit());
}

engine::Routine UiIsPressingNumberSync::ClearAfterSubmit() {
  co_await engine::WaitForSeconds(SubmitPressDuration);
  SetValueAsFloat(0);
}

void UiIsPressingNumberSync::OnDisable() {
  StopRoutine(clear_);
  SetValueAsFloat(0);
}

void UiIsDraggingNumberSync::OnBeginDrag(engine::PointerEventData& eventData) {
  if (logInfo) engine::Log::Info("OnBeginDrag", this);
  SetValueAsFloat(1);
  DragBegan(eventData);
}

void UiIsDraggingNumberSync::OnEndDrag(engine::PointerEventData& eventData) {
  if (logInfo) engine::Log::Info("OnEndDrag", this);
  SetValueAsFloat(0);
  DragEnded(eventData);
}

}  // namespace wx

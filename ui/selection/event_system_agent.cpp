/*
 * Passes calls from scenes on to the event system that Actor() yields. The selection is set
 * directly, while a pointer exit or a move is sent as an event to the currently selected object,
 * with event data built for that one call.
 */
#include "ui/selection/event_system_agent.h"

#include "engine/ui/event_handlers.h"

namespace wx {

void EventSystemAgent::SetSelectedSceneObject(engine::GameObject* selected) {
  if (engine::EventSystem* system = Actor().get()) system->SetSelectedGameObject(selected);
}

void EventSystemAgent::ClearPointerEntered() {
  engine::EventSystem* system = Actor().get();
  if (!system) return;
  engine::PointerEventData data(system);
  engine::ExecuteEvents::Execute<engine::IPointerExitHandler>(
      system->currentSelectedGameObject(),
      [&data](engine::IPointerExitHandler& handler) { handler.OnPointerExit(data); });
}

// Up, for example, sends moveDir Up together with the vector (0, 1), so handlers get the same
// direction whichever of the two they read. None keeps the vector the event data was constructed
// with.
void EventSystemAgent::AxisMove(engine::MoveDirection direction) {
  engine::EventSystem* system = Actor().get();
  if (!system) return;
  engine::AxisEventData data(system);
  data.moveDir = direction;
  switch (direction) {
    case engine::MoveDirection::Left:
      data.moveVector = {-1, 0};
      break;
    case engine::MoveDirection::Right:
      data.moveVector = {1, 0};
      break;
    case engine::MoveDirection::Up:
      data.moveVector = {0, 1};
      break;
    case engine::MoveDirection::Down:
      data.moveVector = {0, -1};
      break;
    case engine::MoveDirection::None:
      break;
  }
  engine::ExecuteEvents::Execute<engine::IMoveHandler>(
      system->currentSelectedGameObject(), [&data](engine::IMoveHandler& handler) { handler.OnMove(data); });
}

}  // namespace wx

#pragma once
// The interface's event system as an agent, for scenes: set the selection, let the pointer leave
// the selected object, or move from it as a pad's move input would. Its actor defaults to the
// current event system; without one every operation does nothing.
#include "engine/game_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class EventSystemAgent : public AgentBehaviour<engine::EventSystem> {
 public:
  ActorType DefaultActor() const override { return engine::EventSystem::current(world()); }

  void SetSelectedSceneObject(engine::GameObject* selected);
  // A pointer-exit notification to the selected object.
  void ClearPointerEntered();
  void AxisMoveUp() { AxisMove(engine::MoveDirection::Up); }
  void AxisMoveDown() { AxisMove(engine::MoveDirection::Down); }
  void AxisMoveLeft() { AxisMove(engine::MoveDirection::Left); }
  void AxisMoveRight() { AxisMove(engine::MoveDirection::Right); }

 private:
  void AxisMove(engine::MoveDirection direction);
};

}  // namespace wx

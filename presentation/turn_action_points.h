#pragma once
// The row of icons of the turns a creature has left in its round, one icon per turn, grouped by
// the kind of turn (the round's own turns first, then the second mover's, then the haste's), at
// most `maxInstances` in all. A spent turn's icon leaves the row and plays its consumed reaction,
// which removes it.
#include <vector>

#include "duel/creature_turn_based_behaviour.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {

class Creature;
class TemplateSpawner;

class TurnActionPoint : public engine::Behaviour {
 public:
  // The icon's kind of turn, which the scene binds to its look.
  engine::Ref<IntBehaviour> intType;
  engine::SceneEvent<void> onConsumed;

  // 0 without a number.
  int TurnType() const { return IntBehaviour::Get(intType, 0); }
  void SetTurnType(int value) { IntBehaviour::Set(intType, value); }
  void Consume() { onConsumed.Invoke(); }
};

class TurnActionPointsController : public AgentBehaviour<CreatureTurnBasedBehaviour> {
 public:
  int maxInstances = 7;
  engine::Ref<BoolBehaviour> hasExceededMaxInstances;
  std::vector<engine::Ref<TurnActionPoint>> actionPoints;

  TemplateSpawner* Spawner() const;
  // The creature's turn behaviour becomes the actor (none without one).
  void SetActorByCreature(Creature* creature);
  void UpdateDisplay();
  // Destroys every icon.
  void Clear();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  void HandleTurnsChanged(CreatureTurnBasedBehaviour*, int) { UpdateDisplay(); }
  void Follow(CreatureTurnBasedBehaviour* turns, bool add);
};

}  // namespace wx

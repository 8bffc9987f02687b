#pragma once
// Small components through which scenes show a creature without code: the end of its behaviour
// as a scene event, its behaviour as numbers, its description as a text, a saved creature's
// record in displays, and the tile the keys start from on the player's board.
#include "duel/creature.h"
#include "duel/saves/creature_save_data.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/typed_events.h"

namespace wx {

class CreatureBehaviour;
class KeepChildSelectablesSelected;
class SpellElementButton;
class VsGameRoundController;

// Raises its event each time the actor's behaviour stops, while it is enabled.
class CreatureNumberEventTrigger : public AgentBehaviour<Creature> {
 public:
  engine::SceneEvent<void> onBehaviourCompleted;

  void OnEnable() override;

 private:
  void HandleTurnOver(CreatureBehaviour* behaviour);
};

class CreatureBehaviourNumberSync : public AgentNumberSyncBase<Creature> {
 public:
  enum class NumberType { BehaviourType = 0, CanDoOperation = 1 };

  NumberType numberType = NumberType::BehaviourType;

  float MaxValueAsFloat() const override { return numberType == NumberType::BehaviourType ? 2.f : 1.f; }

 protected:
  float SyncValue() override;
};

// The actor's description, every frame.
class CreatureInfoSync : public AgentBehaviour<Creature> {
 public:
  StringEvent description;
  void SyncInfo();
  void Update() override { SyncInfo(); }
};

// The display name of the online player behind the actor, every frame (it may come after the
// match has begun); empty without an actor or a remote player.
class CreatureRemoteInfoSync : public AgentInfoSyncBase<Creature> {
 public:
  StringEvent displayName;
  void SyncInfo() override;
  void Update() override { SyncInfo(); }
};

// A saved creature's record: skin, hit points, turns, board length and its current tiles.
class CreatureSaveDataInfoSync : public AgentInfoSyncBase<CreatureSaveData> {
 public:
  IntEvent skinId;
  engine::Ref<IntBehaviour> hp;
  engine::Ref<IntBehaviour> turnsPerRound;
  engine::Ref<IntBehaviour> turnsLeft;
  IntEvent boardLength;
  engine::Ref<engine::Transform> elementsCurrentRoot;

  void SyncInfo() override;
};

// Gives the keys' selection keeper on this object, as its default, the middle visible tile of
// the front row of the local player's board, in that player's round.
class CreatureUisKeepSelectedDefaultSetter : public engine::Behaviour {
 public:
  KeepChildSelectablesSelected* KeepSelected() const;
  void UpdateDefaultChildSelectable();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleRoundChanged(VsGameRoundController*) { UpdateDefaultChildSelectable(); }
  void HandleTileGenerated(SpellElementButton*) { UpdateDefaultChildSelectable(); }
};

}  // namespace wx

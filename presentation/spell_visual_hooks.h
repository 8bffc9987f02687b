#pragma once
// What a spell's visuals use around the cast: handing the cast on to the objects a visual spawns
// itself, hanging visual templates on named transforms of a creature's model, and bound events
// raised when a creature conjures, casts or ends the cast of chosen spells.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/typed_events.h"

namespace wx {

class Creature;
class CreatureActionCastSpell;
class CreatureActionController;
class SpellSetting;

// Bound to the instantiate event of a spawner inside a spell visual: the spawned object's cast
// agents (their active ones, on it and below) get the cast of `infoToTran`, an agent of the cast
// on the visual itself.
class SpawnedObjectInfoSetter : public engine::Behaviour {
 public:
  engine::Ref<engine::Component> infoToTran;

  void SetBonusPowerNumber(engine::Transform* spawnedTransform);
};

class CreatureSpellVFXSpawner : public engine::Behaviour {
 public:
  struct LocaledVFX {
    std::string transformName;
    engine::Ref<engine::Object> VFXObject;
  };

  bool worldRotationStays = false;
  engine::Vector3 rotationOffSet;
  std::vector<LocaledVFX> localedVFXes;
  TransformEvent onInstantiate;
  std::vector<engine::Ref<engine::GameObject>> equipedVFXes;

  Creature* GetCreature() const { return creature_.get(); }
  void SetCreature(Creature* creature);
  // The transform of the creature's animator controller.
  engine::Transform* RootTransform() const;

  void SpawnVFX();
  void ClearVFXes();

 private:
  engine::Ref<Creature> creature_;
};

class CreatureSpellEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  bool getOpponentCreature = false;
  std::vector<engine::Ref<SpellSetting>> targetSpell;
  engine::SceneEvent<void> onConjureStart;
  engine::SceneEvent<void> onCasted;
  engine::SceneEvent<void> onCastEnded;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void HandleConjureStarted(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleSpellCast(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleCastEnd(CreatureActionController* controller, CreatureActionCastSpell* action);
  // Raises the event once for every listed entry of the action's spell.
  void RaiseFor(const CreatureActionCastSpell* action, engine::SceneEvent<void>& event);
};

}  // namespace wx

#pragma once
// Shrinks named body points of a creature away and brings them back (a sword put away, a shield
// hidden), for scenes and animation events.
#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class CreatureBodyPartModifier : public engine::Behaviour {
 public:
  std::vector<std::string> targetBodyPartNames;
  // Filled when started, each point once.
  std::vector<engine::Ref<engine::Transform>> targetBodyParts;
  // None: the creature in the parents.
  engine::Ref<Creature> targetCreature;

  // Every listed point to scale 0 when collapsing, else to scale 1; points gone are skipped.
  void Collapse(bool isCollapse);

  void Start() override;
};

}  // namespace wx

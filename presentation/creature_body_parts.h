#pragma once
// A creature's named body points, on its model below the creature's object: where spells are
// conjured, leave from, fly to and land, and where the board's tiles fly.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class CreatureBodyParts : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> head;
  engine::Ref<engine::Transform> headHole;
  engine::Ref<engine::Transform> chest;
  engine::Ref<engine::Transform> belly;
  engine::Ref<engine::Transform> handLeft;
  engine::Ref<engine::Transform> handRight;
  engine::Ref<engine::Transform> footLeft;
  engine::Ref<engine::Transform> footRight;
  engine::Ref<engine::Transform> swordSpawnPoint;
  engine::Ref<engine::Transform> swordProjectilePoint;
  engine::Ref<engine::Transform> shieldEquipPoint;
  engine::Ref<engine::Transform> groundProjectileStartPoint;
  engine::Ref<engine::Transform> standCenter;
  engine::Ref<engine::Transform> sandStormSpawnPoint;
  engine::Ref<engine::Transform> spikyProjectilePoint;
  engine::Ref<engine::Transform> fruitSuckPoint;
  engine::Ref<engine::Transform> waveProjectilePoint;
  engine::Ref<engine::Transform> fireProjectilePoint;
  engine::Ref<engine::Transform> shieldBackCarryPoint;
  engine::Ref<engine::Transform> shieldLeftSafeIdlePoint;

  // The point of that name (exact); an unknown name gives the chest. A point that is not set
  // gives this component's own transform, so the result is never none.
  engine::Transform* GetBodyPartByName(std::string_view bodyPartName) const;
};

}  // namespace wx

/*
 * Finds a body point by comparing the name with a fixed table of member pointers, then reads that
 * member from this component, with fallbacks for an unknown name and for an unset point.
 */
#include "presentation/creature_body_parts.h"

#include <array>
#include <utility>

namespace wx {

engine::Transform* CreatureBodyParts::GetBodyPartByName(std::string_view bodyPartName) const {
  using Point = engine::Ref<engine::Transform> CreatureBodyParts::*;
  // The table holds members, not transforms, so one copy serves every creature and always sees the
  // points as currently set. A new point needs a row here and a larger count; without the row its
  // name gives the chest.
  static constexpr std::array<std::pair<std::string_view, Point>, 21> kPoints{{
      {"root", &CreatureBodyParts::root},
      {"head", &CreatureBodyParts::head},
      {"headHole", &CreatureBodyParts::headHole},
      {"chest", &CreatureBodyParts::chest},
      {"belly", &CreatureBodyParts::belly},
      {"handLeft", &CreatureBodyParts::handLeft},
      {"handRight", &CreatureBodyParts::handRight},
      {"footLeft", &CreatureBodyParts::footLeft},
      {"footRight", &CreatureBodyParts::footRight},
      {"swordSpawnPoint", &CreatureBodyParts::swordSpawnPoint},
      {"swordProjectilePoint", &CreatureBodyParts::swordProjectilePoint},
      {"shieldEquipPoint", &CreatureBodyParts::shieldEquipPoint},
      {"groundProjectileStartPoint", &CreatureBodyParts::groundProjectileStartPoint},
      {"standCenter", &CreatureBodyParts::standCenter},
      {"sandStormSpawnPoint", &CreatureBodyParts::sandStormSpawnPoint},
      {"spikyProjectilePoint", &CreatureBodyParts::spikyProjectilePoint},
      {"fruitSuckPoint", &CreatureBodyParts::fruitSuckPoint},
      {"waveProjectilePoint", &CreatureBodyParts::waveProjectilePoint},
      {"fireProjectilePoint", &CreatureBodyParts::fireProjectilePoint},
      {"shieldBackCarryPoint", &CreatureBodyParts::shieldBackCarryPoint},
      {"shieldLeftSafeIdlePoint", &CreatureBodyParts::shieldLeftSafeIdlePoint},
  }};
  // Stays chosen when no row matches. Case counts, so "HandLeft" gives the chest.
  Point chosen = &CreatureBodyParts::chest;
  for (const auto& [name, point] : kPoints)
    if (name == bodyPartName) {
      chosen = point;
      break;
    }
  const engine::Ref<engine::Transform>& part = this->*chosen;
  // A known but unset "headHole" gives the component's own transform, not the chest.
  return part ? part.get() : transform();
}

}  // namespace wx

/*
 * Start turns the listed names into transforms and adds them to targetBodyParts, and Collapse then
 * scales that list. A Collapse before Start reaches only points put into the list beforehand.
 */
#include "presentation/creature_body_part_modifier.h"

#include <algorithm>

#include "presentation/creature_body_parts.h"

namespace wx {

void CreatureBodyPartModifier::Start() {
  if (!targetCreature) targetCreature = GetComponentInParent<Creature>();
  Creature* creature = targetCreature.get();
  CreatureBodyParts* parts = creature ? creature->BodyParts() : nullptr;
  if (!parts) return;
  for (const std::string& name : targetBodyPartNames) {
    engine::Transform* point = parts->GetBodyPartByName(name);
    if (!point) continue;
    // Different names can give the same transform: two unknown names both fall back to the chest,
    // which is then listed once.
    const bool listed = std::any_of(targetBodyParts.begin(), targetBodyParts.end(),
                                    [point](const engine::Ref<engine::Transform>& p) { return p.get() == point; });
    if (!listed) targetBodyParts.emplace_back(point);
  }
}

void CreatureBodyPartModifier::Collapse(bool isCollapse) {
  const float scale = isCollapse ? 0.f : 1.f;
  for (const engine::Ref<engine::Transform>& point : targetBodyParts)
    if (point) point->SetLocalScale({scale, scale, scale});
}

}  // namespace wx

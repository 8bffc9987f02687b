/*
 * Chains segments end to end while a scene is edited, and keeps a target at the end of the chain.
 * Placement walks the active parts in sibling order: the first starts from the placer's origin,
 * and each later one takes the world pose at the end of the part before.
 */
#include "motion/layout/tube_placer.h"

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

namespace {

bool EditingScenes(const engine::Component& c) { return engine::Editing::EditingScenes(c.world()); }

// Leaves a part alone when it is within 0.00001 units and its turn nearly matches, so repeated
// passes do not rewrite a settled chain.
void PlaceIfMoved(engine::Transform* part, engine::Vector3 position, engine::Quaternion rotation) {
  const bool samePosition = (part->position() - position).sqrMagnitude() < 1e-10f;
  const bool sameRotation = engine::Quaternion::Dot(part->rotation(), rotation) > 0.999999f;
  if (!samePosition || !sameRotation) part->SetPositionAndRotation(position, rotation);
}

}  // namespace

engine::Vector3 TubePart::EndWorldPosition() const { return transform()->TransformPoint(endPosition); }

engine::Quaternion TubePart::EndWorldRotation() const {
  // The part's own turn comes first, so endRotation applies in the part's local axes.
  return transform()->rotation() * engine::Quaternion::Euler(endRotation);
}

std::vector<TubePart*> TubePlacer::ActiveParts() const {
  std::vector<TubePart*> parts;
  for (engine::Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    if (auto* part = child->gameObject()->GetComponent<TubePart>()) parts.push_back(part);
  }
  return parts;
}

void TubePlacer::UpdatePartsPlacement() {
  const TubePart* previous = nullptr;
  for (TubePart* part : ActiveParts()) {
    if (previous)
      PlaceIfMoved(part->transform(), previous->EndWorldPosition(), previous->EndWorldRotation());
    else
      PlaceIfMoved(part->transform(), transform()->TransformPoint(origin), transform()->rotation());
    // This part is already placed, so the next one reads its new end and the whole chain settles
    // in one pass.
    previous = part;
  }
}

void TubePlacer::Update() {
  if (EditingScenes(*this)) UpdatePartsPlacement();
}

void PositionByTube::OnEnable() {
  // Outside scene editing the component removes itself, not the target.
  if (!EditingScenes(*this)) {
    engine::Destroy(this);
    return;
  }
  Place();
}

void PositionByTube::Update() {
  if (EditingScenes(*this)) Place();
}

// The target stands at the last active part's end, turned as the tube turns there when asked.
void PositionByTube::Place() {
  if (!target || !tube || !tube->gameObject()->activeSelf()) return;
  const std::vector<TubePart*> parts = tube->ActiveParts();
  // With no active part the target stays where it is.
  if (parts.empty()) return;
  const TubePart* last = parts.back();
  if (rotateByTube)
    PlaceIfMoved(target.get(), last->EndWorldPosition(), last->EndWorldRotation());
  else if ((target->position() - last->EndWorldPosition()).sqrMagnitude() >= 1e-10f)
    target->SetPosition(last->EndWorldPosition());
}

}  // namespace wx

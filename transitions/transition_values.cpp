/*
 * Sets an object's pose through its rigid body when it has one and through its transform
 * otherwise, and finds or creates its colour displayer.
 */
#include "transitions/transition_values.h"

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "transitions/color_displayer.h"

namespace wx::transition_values {

void MoveTo(engine::Component& self, engine::Vector3 position, bool isLocal) {
  engine::Transform* transform = self.transform();
  engine::Vector3 world = position;
  // Without a parent, local and world positions coincide, so the input passes through unchanged.
  if (isLocal && transform->parent()) world = transform->parent()->TransformPoint(position);
  if (auto* body = self.GetComponent<engine::Rigidbody>())
    body->SetPosition(world);
  else
    transform->SetPosition(world);
}

void TurnTo(engine::Component& self, engine::Vector3 eulerAngles) {
  engine::Transform* transform = self.transform();
  auto* body = self.GetComponent<engine::Rigidbody>();
  if (!body) {
    transform->SetLocalEulerAngles(eulerAngles);
    return;
  }
  engine::Quaternion rotation = engine::Quaternion::Euler(eulerAngles);
  // The body takes a world rotation, so the parent's goes on the left: a parent turned 90 degrees
  // about y and a local 30 about y give 120.
  if (transform->parent()) rotation = transform->parent()->rotation() * rotation;
  body->SetRotation(rotation);
}

ColorDisplayer* ColorDisplayerOf(engine::Component& self) {
  if (auto* displayer = self.GetComponent<ColorDisplayer>()) return displayer;
  return self.gameObject()->AddComponent<GenericColorDisplayer>();
}

}  // namespace wx::transition_values

#pragma once
// How a collider's surface meets another: friction and bounce, and how the two sides' values
// make the contact's.
#include <string>

#include "engine/enum_names.h"
#include "engine/resources.h"

namespace engine {

enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(PhysicMaterialCombine, "PhysicMaterialCombine", Average, Multiply, Minimum, Maximum)

class PhysicMaterial : public Asset {
 public:
  explicit PhysicMaterial(std::string name = {}) : Asset(std::move(name)) {}

  // 0 slides freely; 1 and more hold fast. Friction while sliding and at rest.
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  // 0 does not bounce; 1 bounces back with the speed it came with.
  float bounciness = 0;
  // Of two contacts' combines the higher value wins (Maximum over Minimum over Multiply over
  // Average).
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The value of a contact between a and b.
  static float Combine(float a, PhysicMaterialCombine combineA, float b, PhysicMaterialCombine combineB);
};

}  // namespace engine

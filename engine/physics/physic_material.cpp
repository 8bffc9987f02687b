/*
 * Works out one contact value from two surfaces' values and combine modes.
 */
#include "engine/physics/physic_material.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine combineA, float b, PhysicMaterialCombine combineB) {
  // The enum's order is the priority: 0.6 with Average against 0.2 with Minimum gives 0.2.
  switch (std::max(combineA, combineB)) {
    case PhysicMaterialCombine::Average:
      return (a + b) / 2;
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) / 2;
}

}  // namespace engine

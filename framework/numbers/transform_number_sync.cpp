/*
 * Reads one figure of a target transform, chosen by valueType, and derives the matching range.
 * Reading the value goes through TargetTransform, which stores the own transform as the default,
 * while the range methods use the const Target and leave the field as it is.
 */
#include "framework/numbers/transform_number_sync.h"

#include <algorithm>
#include <limits>

namespace wx {

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();

bool IsPositionOrScale(TransformNumberSync::ValueTypes type) {
  // Relies on the six position and scale values being contiguous, 0 to 5.
  return type >= TransformNumberSync::ValueTypes::LocalPositionX &&
         type <= TransformNumberSync::ValueTypes::LocalScaleZ;
}

}  // namespace

engine::Transform* TransformNumberSync::TargetTransform() {
  if (!targetTransform) targetTransform = transform();
  return targetTransform.get();
}

void TransformNumberSync::SetTargetObject(engine::GameObject* object) {
  // TargetObject stores the default first, so even this early return can fill an unset target.
  if (object == TargetObject()) return;
  // A dead or null object clears the target, and the next TargetTransform call falls back to the
  // own transform.
  targetTransform = engine::IsAlive(object) ? object->transform() : nullptr;
}

const engine::Transform* TransformNumberSync::Target() const {
  return targetTransform ? targetTransform.get() : transform();
}

float TransformNumberSync::MaxValueAsFloat() const {
  if (IsPositionOrScale(valueType) || valueType == ValueTypes::ChildCount) return kLargest;
  if (valueType != ValueTypes::SiblingIndex) return 0;
  const engine::Transform* parent = Target()->parent();
  // A parent with 4 children gives 3, the last zero-based index.
  return parent ? static_cast<float>(std::max(parent->childCount() - 1, 0)) : 0.f;
}

float TransformNumberSync::MinValueAsFloat() const { return IsPositionOrScale(valueType) ? -kLargest : 0.f; }

float TransformNumberSync::SyncValue() {
  const engine::Transform* target = TargetTransform();
  switch (valueType) {
    case ValueTypes::LocalPositionX:
      return target->localPosition().x;
    case ValueTypes::LocalPositionY:
      return target->localPosition().y;
    case ValueTypes::LocalPositionZ:
      return target->localPosition().z;
    case ValueTypes::LocalScaleX:
      return target->localScale().x;
    case ValueTypes::LocalScaleY:
      return target->localScale().y;
    case ValueTypes::LocalScaleZ:
      return target->localScale().z;
    case ValueTypes::SiblingIndex:
      return static_cast<float>(target->GetSiblingIndex());
    case ValueTypes::ChildCount:
      return static_cast<float>(target->childCount());
  }
  return 0;
}

}  // namespace wx

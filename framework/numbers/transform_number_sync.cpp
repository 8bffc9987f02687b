#include "framework/numbers/transform_number_sync.h"

#include <algorithm>
#include <limits>

namespace wx {

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();
}  // namespace

engine::Transform* TransformNumberSync::TargetTransform() {
  if (!targetTransform) targetTransform = transform();
  return targetTransform.get();
}

void TransformNumberSync::SetTargetObject(engine::GameObject* object) {
  if (object == TargetObject()) return;
  targetTransform = engine::IsAlive(object) ? object->transform() : nullptr;
}

const engine::Transform* TransformNumberSync::Target() const {
  return targetTransform ? targetTransform.get() : transform();
}

float TransformNumberSync::MaxValueAsFloat() const {
  switch (valueType) {
    case ValueTypes::LocalPositionX:
    case ValueTypes::LocalPositionY:
    case ValueTypes::LocalPositionZ:
    case ValueTypes::LocalScaleX:
    case ValueTypes::LocalScaleY:
    case ValueTypes::LocalScaleZ:
    case ValueTypes::ChildCount: return kLargest;
    case ValueTypes::SiblingIndex: {
      const engine::Transform* parent = Target()->parent();
      return parent ? static_cast<float>(std::max(parent->childCount() - 1, 0)) : 0.f;
    }
  }
  return 0;
}

float TransformNumberSync::MinValueAsFloat() const {
  switch (valueType) {
    case ValueTypes::LocalPositionX:
    case ValueTypes::LocalPositionY:
    case ValueTypes::LocalPositionZ:
    case ValueTypes::LocalScaleX:
    case ValueTypes::LocalScaleY:
    case ValueTypes::LocalScaleZ: return -kLargest;
    default: return 0;
  }
}

float TransformNumberSync::SyncValue() {
  const engine::Transform* target = TargetTransform();
  switch (valueType) {
    case ValueTypes::LocalPositionX: return target->localPosition().x;
    case ValueTypes::LocalPositionY: return target->localPosition().y;
    case ValueTypes::LocalPositionZ: return target->localPosition().z;
    case ValueTypes::LocalScaleX: return target->localScale().x;
    case ValueTypes::LocalScaleY: return target->localScale().y;
    case ValueTypes::LocalScaleZ: return target->localScale().z;
    case ValueTypes::SiblingIndex: return static_cast<float>(target->GetSiblingIndex());
    case ValueTypes::ChildCount: return static_cast<float>(target->childCount());
  }
  return 0;
}

}  // namespace wx

/*
 * Reads one property of the actor's rectangle, chosen by valueType, and gives a range to suit. The
 * SetActor forms reduce their argument to an ActorType, empty when there is no rectangle, and pass
 * it to the inherited form. valueType is looked up on each call, so a new choice takes effect at
 * the next read.
 */
#include "framework/numbers/rect_transform_number_sync.h"

#include <cmath>
#include <limits>

#include "engine/math/vector.h"

namespace wx {

namespace {

// The lowest bound is this value negated, because numeric_limits<float>::min() is the smallest
// positive normal float.
constexpr float kLargest = std::numeric_limits<float>::max();

using engine::RectTransform;
using engine::Vector2;

}  // namespace

void RectTransformNumberSync::SetActor(engine::GameObject* object) {
  // A dead object clears the actor instead of leaving the previous one in place.
  SetActor(ActorType(engine::IsAlive(object) ? object->GetComponent<RectTransform>() : nullptr));
}

void RectTransformNumberSync::SetActor(engine::Component* component) {
  SetActor(engine::IsAlive(component) ? component->gameObject() : nullptr);
}

void RectTransformNumberSync::SetActor(engine::Transform* transform) {
  // The cast gives null for a plain transform, which clears the actor.
  SetActor(ActorType(dynamic_cast<RectTransform*>(transform)));
}

void RectTransformNumberSync::SetActor(const engine::Ref<engine::Object>& object) {
  if (auto* go = dynamic_cast<engine::GameObject*>(object.get())) return SetActor(go);
  if (auto* component = dynamic_cast<engine::Component*>(object.get())) return SetActor(component);
  // A null pointer fails both casts and ends here as well.
  SetActor(ActorType());
}

float RectTransformNumberSync::MaxValueAsFloat() const {
  switch (valueType) {
    case ValueTypes::AnchoredPositionX:
    case ValueTypes::AnchoredPositionY:
    case ValueTypes::SizeDeltaX:
    case ValueTypes::SizeDeltaY:
    case ValueTypes::AreaOfSizeDelta:
    case ValueTypes::UnitSizeDelta:
    case ValueTypes::RectWidth:
    case ValueTypes::RectHeight:
      return kLargest;
  }
  // The cases cover all the enumerators, so only a stored number outside them, such as 5, gets
  // here.
  return 0;
}

float RectTransformNumberSync::MinValueAsFloat() const {
  switch (valueType) {
    case ValueTypes::AnchoredPositionX:
    case ValueTypes::AnchoredPositionY:
    case ValueTypes::SizeDeltaX:
    case ValueTypes::SizeDeltaY:
      return -kLargest;
    default:
      return 0;
  }
}

float RectTransformNumberSync::SyncValue() {
  const ActorType rect = Actor();
  if (!rect) return 0;
  const Vector2 sizeDelta = rect->sizeDelta();
  switch (valueType) {
    case ValueTypes::AnchoredPositionX:
      return rect->anchoredPosition().x;
    case ValueTypes::AnchoredPositionY:
      return rect->anchoredPosition().y;
    case ValueTypes::SizeDeltaX:
      return sizeDelta.x;
    case ValueTypes::SizeDeltaY:
      return sizeDelta.y;
    case ValueTypes::AreaOfSizeDelta:
      return sizeDelta.x * sizeDelta.y;
    case ValueTypes::UnitSizeDelta: {
      const float area = sizeDelta.x * sizeDelta.y;
      // The side of a square with the same area: 4 by 9 gives 36 and reads 6. The test keeps a
      // negative area out of sqrt, which would return NaN.
      return area > 0 ? std::sqrt(area) : 0.f;
    }
    case ValueTypes::RectWidth:
      return rect->rect().width;
    case ValueTypes::RectHeight:
      return rect->rect().height;
  }
  return 0;
}

}  // namespace wx

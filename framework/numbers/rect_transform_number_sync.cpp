#include "framework/numbers/rect_transform_number_sync.h"

#include <cmath>
#include <limits>

#include "engine/math/vector.h"

namespace wx {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

using engine::RectTransform;
using engine::Vector2;

// The rectangle's measures from its anchors and corner offsets, with the pivot at its centre.
Vector2 SizeDelta(const RectTransform& rect) { return rect.offsetMax() - rect.offsetMin(); }
Vector2 AnchoredPosition(const RectTransform& rect) { return (rect.offsetMin() + rect.offsetMax()) * 0.5f; }
// The anchors span their share of the parent rectangle (none above the top rectangle).
Vector2 RectSize(const RectTransform& rect) {
  Vector2 parentSize;
  const engine::Transform* parent = rect.transform()->parent();
  if (const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr)
    parentSize = RectSize(*parentRect);
  const Vector2 span = rect.anchorMax() - rect.anchorMin();
  return {span.x * parentSize.x + SizeDelta(rect).x, span.y * parentSize.y + SizeDelta(rect).y};
}

}  // namespace

void RectTransformNumberSync::SetActor(engine::GameObject* object) {
  SetActor(ActorType(engine::IsAlive(object) ? object->GetComponent<RectTransform>() : nullptr));
}

void RectTransformNumberSync::SetActor(engine::Component* component) {
  SetActor(engine::IsAlive(component) ? component->gameObject() : nullptr);
}

void RectTransformNumberSync::SetActor(engine::Transform* transform) {
  SetActor(ActorType(dynamic_cast<RectTransform*>(transform)));
}

void RectTransformNumberSync::SetActor(const engine::Ref<engine::Object>& object) {
  if (auto* go = dynamic_cast<engine::GameObject*>(object.get())) return SetActor(go);
  if (auto* component = dynamic_cast<engine::Component*>(object.get())) return SetActor(component);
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
    case ValueTypes::RectHeight: return kLargest;
  }
  return 0;
}

float RectTransformNumberSync::MinValueAsFloat() const {
  switch (valueType) {
    case ValueTypes::AnchoredPositionX:
    case ValueTypes::AnchoredPositionY:
    case ValueTypes::SizeDeltaX:
    case ValueTypes::SizeDeltaY: return -kLargest;
    default: return 0;
  }
}

float RectTransformNumberSync::SyncValue() {
  const ActorType rect = Actor();
  if (!rect) return 0;
  const Vector2 sizeDelta = SizeDelta(*rect);
  switch (valueType) {
    case ValueTypes::AnchoredPositionX: return AnchoredPosition(*rect).x;
    case ValueTypes::AnchoredPositionY: return AnchoredPosition(*rect).y;
    case ValueTypes::SizeDeltaX: return sizeDelta.x;
    case ValueTypes::SizeDeltaY: return sizeDelta.y;
    case ValueTypes::AreaOfSizeDelta: return sizeDelta.x * sizeDelta.y;
    case ValueTypes::UnitSizeDelta: {
      const float area = sizeDelta.x * sizeDelta.y;
      return area > 0 ? std::sqrt(area) : 0.f;
    }
    case ValueTypes::RectWidth: return RectSize(*rect).x;
    case ValueTypes::RectHeight: return RectSize(*rect).y;
  }
  return 0;
}

}  // namespace wx

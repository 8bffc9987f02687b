#pragma once
// A transform's local position, local scale or place among its siblings as a number.
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

class TransformNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class ValueTypes {
    LocalPositionX = 0,
    LocalPositionY = 1,
    LocalPositionZ = 2,
    LocalScaleX = 3,
    LocalScaleY = 4,
    LocalScaleZ = 5,
    SiblingIndex = 20,
    ChildCount = 21,
  };
  ENGINE_ENUM_NAMES(ValueTypes, "TransformNumberSync.ValueTypes", LocalPositionX, LocalPositionY, LocalPositionZ,
                    LocalScaleX, LocalScaleY, LocalScaleZ, SiblingIndex, ChildCount)

  // The observed transform; the component's own when none is set.
  engine::Ref<engine::Transform> targetTransform;
  ValueTypes valueType = ValueTypes::LocalPositionY;

  // The target; when none is set, the own transform is stored and returned.
  engine::Transform* TargetTransform();
  void SetTargetTransform(engine::Transform* transform) { targetTransform = transform; }
  engine::GameObject* TargetObject() { return TargetTransform()->gameObject(); }
  // The given object's transform becomes the target (nothing for the target's own object).
  void SetTargetObject(engine::GameObject* object);

  // Positions and scales: -largest..largest float; the sibling index: 0..(siblings - 1), 0..0
  // without a parent; the child count: 0..largest float. Setting the range does nothing.
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;

 protected:
  float SyncValue() override;

 private:
  // The target without storing the default.
  const engine::Transform* Target() const;
};

}  // namespace wx

#pragma once
// A user-interface rectangle's anchored position, size delta or size as a number. Its actor is
// the observed rectangle; by default the rectangle of its own object.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/agents/agent_number_sync_base.h"

namespace wx {

class RectTransformNumberSync : public AgentNumberSyncBase<engine::RectTransform> {
 public:
  enum class ValueTypes {
    AnchoredPositionX = 0,
    AnchoredPositionY = 1,
    SizeDeltaX = 10,
    SizeDeltaY = 11,
    AreaOfSizeDelta = 12,
    UnitSizeDelta = 13,
    RectWidth = 20,
    RectHeight = 21,
  };
  ENGINE_ENUM_NAMES(ValueTypes, "RectTransformNumberSync.ValueTypes", AnchoredPositionX, AnchoredPositionY, SizeDeltaX,
                    SizeDeltaY, AreaOfSizeDelta, UnitSizeDelta, RectWidth, RectHeight)

  ValueTypes valueType = ValueTypes::AnchoredPositionX;

  ActorType DefaultActor() const override { return GetComponent<engine::RectTransform>(); }

  // The forms that scenes bind to. An object gives its rectangle (none without one); a component
  // the rectangle on its object; a transform itself when it is a rectangle, else none; an untyped
  // value one of those by its kind, anything else none.
  using AgentCore::SetActor;
  void SetActor(engine::GameObject* object);
  void SetActor(engine::Component* component);
  void SetActor(engine::Transform* transform);
  void SetActor(const engine::Ref<engine::Object>& object);

  // Positions and size deltas: -largest..largest float; areas and sizes: 0..largest float.
  // Setting the range does nothing.
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;
  // Authoring reset: the own object's rectangle becomes the actor.
  void Reset() { SetActor(DefaultActor()); }

 protected:
  // 0 without an actor. The square root of a negative area (one size delta below 0) reads 0.
  float SyncValue() override;
};

}  // namespace wx

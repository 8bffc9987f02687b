#pragma once
// A selectable that picks a value between a minimum and a maximum: the fill stretches from the
// start to the value, the handle stands at the value, and both move when the value changes. A
// press on the slider takes the value under the pointer (a press on the handle keeps the handle
// where it was grabbed), a drag follows the pointer, and the navigation keys along its direction
// step the value (by 1 for whole numbers, else by a tenth of the range); the keys across it
// navigate as for any selectable.
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  ENGINE_ENUM_NAMES(Direction, "Slider.Direction", LeftToRight, RightToLeft, BottomToTop, TopToBottom)

  Slider() = default;

  // Raised with the new value whenever the value changes, except through SetValueWithoutNotify.
  SceneEvent<float> onValueChanged;

  // The fill's and the handle's rectangles; their parents are the areas they move in.
  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rect);

  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  // Changing the range keeps the value inside it (announced when that moves the value).
  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  // Kept inside the range (rounded for whole numbers); a value that changes is announced.
  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // Where the value lies in the range, 0 to 1 (0 when the range is a single point).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();
  // The value under the pointer.
  void UpdateDrag(const PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  float stepSize() const { return wholeNumbers_ ? 1.f : (maxValue_ - minValue_) * 0.1f; }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  // Where in the handle it was grabbed, so that a drag does not make it jump.
  Vector2 offset_;
};

}  // namespace engine

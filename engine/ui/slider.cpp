/*
 * Keeps one number within a range and shows it by moving the anchors of two rectangles. Presses,
 * drags and navigation moves are turned into a value that ends up in Set, which clamps it, stores
 * it, redraws and then notifies. Direction matters only through axis() and reversed(), which the
 * drawing, the pointer mapping and the key steps share, so these must stay in agreement.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
RectTransform* ParentRect(const RectTransform* rect) {
  return rect ? dynamic_cast<RectTransform*>(rect->parent()) : nullptr;
}
}  // namespace

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  if (minValue_ == value) return;
  minValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place in the range has moved, so the
  // redraw is needed here. With the value 5 in 0 to 10, raising the maximum to 20 leaves 5 alone
  // but moves it from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (maxValue_ == value) return;
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  if (wholeNumbers_ == whole) return;
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  float clamped = Mathf::Clamp(value, minValue_, maxValue_);
  if (wholeNumbers_) clamped = std::round(clamped);
  return std::isfinite(clamped) ? clamped : minValue_;
}

void Slider::Set(float value, bool notify) {
  const float next = ClampValue(value);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  // Runs last, so that listeners reading the slider find the new value and the moved rectangles.
  if (notify) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(minValue_, maxValue_, normalized)); }

void Slider::UpdateVisuals() {
  const int along = axis();
  const float at = reversed() ? 1 - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    // Across the axis the anchors stay at 0 and 1. Along it, a normalized value of 0.3 fills 0 to
    // 0.3, or 0.7 to 1 when reversed.
    Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
    if (reversed())
      anchorMin[along] = at;
    else
      anchorMax[along] = at;
    fill->SetAnchorMin(anchorMin);
    fill->SetAnchorMax(anchorMax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
    anchorMin[along] = anchorMax[along] = at;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set skips the redraw when the stored value was already valid.
  UpdateVisuals();
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  const RectTransform* area = ParentRect(handleRect_.get());
  if (!area) area = ParentRect(fillRect_.get());
  const int along = axis();
  if (!area || area->rect().size()[along] <= 0) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(eventData.position, Canvas::EventCameraOf(gameObject()), local)) return;
  const Rect r = area->rect();
  // With an area from -100, 200 wide, a pointer at 50 and a grab offset of 10, this gives (50 +
  // 100 - 10) / 200 = 0.7, or 0.3 once reversed.
  const float fraction = Mathf::Clamp01(((local - r.position()) - offset_)[along] / r.size()[along]);
  SetNormalizedValue(reversed() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  offset_ = Vector2::zero;
  const Camera* camera = Canvas::EventCameraOf(gameObject());
  if (const RectTransform* handle = handleRect_.get();
      handle && handle->ContainsScreenPoint(eventData.position, camera)) {
    Vector2 local;
    if (handle->ScreenPointToLocalPoint(eventData.position, camera, local)) offset_ = local - handle->rect().center();
    // Grabbing the handle leaves the value alone until the pointer is dragged.
    return;
  }
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (MayDrag(eventData)) UpdateDrag(eventData);
}

// The input module turns the threshold on just before this call, so the handle follows from the
// first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& eventData) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  const bool horizontal = axis() == 0;
  float step = 0;
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      step = horizontal ? -1.f : 0.f;
      break;
    case MoveDirection::Right:
      step = horizontal ? 1.f : 0.f;
      break;
    case MoveDirection::Down:
      step = horizontal ? 0.f : -1.f;
      break;
    case MoveDirection::Up:
      step = horizontal ? 0.f : 1.f;
      break;
    case MoveDirection::None:
      break;
  }
  if (step == 0) {
    Selectable::OnMove(eventData);
    return;
  }
  // At the end of the range the clamped value is unchanged: nothing is announced, and the move is
  // not passed on as navigation either.
  SetValue(value_ + (reversed() ? -step : step) * stepSize());
}

}  // namespace engine

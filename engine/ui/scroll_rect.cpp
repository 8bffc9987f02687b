/*
 * Moves content under a view by changing its anchored position. UpdateBounds measures both boxes
 * in the view's local space, and the drag and wheel handlers, CalculateOffset and the normalised
 * position work from those shared measurements, so they must be fresh before use. Handlers move
 * the content at once; LateUpdate then springs or glides it, derives the velocity during a drag
 * and raises onValueChanged by comparing with the values kept from the last frame.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {
// How far content pulled `overStretching` beyond its end goes, for a view of that size.
float RubberDelta(float overStretching, float viewSize) {
  // Grows ever more slowly towards viewSize: 100 beyond the end in a view of 200 gives 200 * (1 -
  // 1 / 1.275), about 43. The sign follows the pull.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (viewport_) return viewport_.get();
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::EnsureLayoutHasRebuilt() const {
  if (content_) LayoutRebuilder::RebuildIfMarked(content_.get());
  UpdateBounds();
}

void ScrollRect::UpdateBounds() const {
  const RectTransform* view = viewRect();
  if (!view || !content_) {
    viewBounds_ = contentBounds_ = {};
    return;
  }
  const Rect area = view->rect();
  viewBounds_ = {area.min(), area.max()};
  bool first = true;
  for (const Vector3& corner : content_->GetWorldCorners()) {
    // Corners go through world space into the view's space, so rotated or scaled content is
    // measured by the upright box around it.
    const Vector2 local(view->InverseTransformPoint(corner));
    contentBounds_.min =
        first ? local : Vector2(std::min(contentBounds_.min.x, local.x), std::min(contentBounds_.min.y, local.y));
    contentBounds_.max =
        first ? local : Vector2(std::max(contentBounds_.max.x, local.x), std::max(contentBounds_.max.y, local.y));
    first = false;
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  const Vector2 pivot = content_->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // The padding grows away from the pivot. With a view 200 wide and content from 0 to 100, pivot
    // 0 gives centre 50 + 50 = 100 and bounds 0 to 200, keeping the lower edge; pivot 1 gives -100
    // to 100, keeping the upper one.
    const float excess = viewBounds_.size()[axis] - contentBounds_.size()[axis];
    if (excess <= 0) continue;
    const float centre = (contentBounds_.min[axis] + contentBounds_.max[axis]) / 2 - excess * (pivot[axis] - 0.5f);
    contentBounds_.min[axis] = centre - viewBounds_.size()[axis] / 2;
    contentBounds_.max[axis] = centre + viewBounds_.size()[axis] / 2;
  }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min, max = contentBounds_.max;
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    // With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves a gap on the left
    // and gives -20. UpdateBounds has padded the content to at least the view's size, so the two
    // ends cannot both show a gap.
    const float maxOffset = viewBounds_.max.x - max.x;
    const float minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    const float maxOffset = viewBounds_.max.y - max.y;
    const float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!content_) return;
  const Vector2 current = content_->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position == current) return;
  content_->SetAnchoredPosition(position);
  UpdateBounds();
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  const float hidden = contentBounds_.size().x - viewBounds_.size().x;
  if (hidden <= 0 || Mathf::Approximately(contentBounds_.size().x, viewBounds_.size().x))
    return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
  // A view at 0 to 100 over content at -50 to 250 hides 200, giving 50 / 200 = 0.25. Content
  // pulled past an end gives values outside 0 to 1.
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  const float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0 || Mathf::Approximately(contentBounds_.size().y, viewBounds_.size().y))
    return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content_ || !std::isfinite(value)) return;
  EnsureLayoutHasRebuilt();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of the getters: 0.25 with 200 hidden puts the content's lower edge 50 before the
  // view's. The value is not clamped, so 1.5 goes past the end.
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  Vector2 position = content_->anchoredPosition();
  const float next = position[axis] + contentMin - contentBounds_.min[axis];
  if (std::fabs(position[axis] - next) > 0.01f) {
    position[axis] = next;
    content_->SetAnchoredPosition(position);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

bool ScrollRect::LocalCursor(Vector2 screenPoint, Vector2& local) const {
  const RectTransform* view = viewRect();
  return view && view->ScreenPointToLocalPoint(screenPoint, Canvas::EventCameraOf(gameObject()), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // From where it was pressed, so that the way to the drag threshold is not lost.
  if (!LocalCursor(eventData.pressPosition, pointerStartLocalCursor_)) return;
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_)
    return;
  Vector2 local;
  if (!LocalCursor(eventData.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than added to the last position, so limits applied
  // on the way do not build up and the content follows the pointer back.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position = position + offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has put the content exactly at its end; this gives part of the pull back. 100 too
    // far in a view of 200 ends about 43 beyond it.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content_) return;
  EnsureLayoutHasRebuilt();
  Vector2 delta = eventData.scrollDelta;
  // The wheel turned away from the user shows what is above: the content goes down.
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Elastic content may overshoot here; LateUpdate springs it back, more slowly while scrolling_
  // is set.
  if (movementType_ == MovementType::Clamped)
    position = position + CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  eventData.Use();
  scrolling_ = true;
}

void ScrollRect::OnEnable() {
  UpdateBounds();
  // Taking the current state as already seen keeps enabling by itself from raising onValueChanged.
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero;
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  EnsureLayoutHasRebuilt();
  const float deltaTime = world().time().unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero);
  if (deltaTime > 0 && !dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
        // The target is the end the content overshot, position plus offset. speed passes the
        // velocity in and carries the new one out for the next frame.
        position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                           std::numeric_limits<float>::infinity(), deltaTime);
        velocity_[axis] = std::fabs(speed) < 1 ? 0.f : speed;
      } else if (inertia_) {
        // Raising the rate to the time step makes the slowing independent of the frame rate: at
        // 0.135, a speed of 100 falls to 13.5 after one second, whether taken in one step or many.
        velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped)
      position = position + CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && deltaTime > 0) {
    const Vector2 moved = (content_->anchoredPosition() - prevPosition_) / deltaTime;
    // Must run before prevPosition_ is refreshed below. Blending smooths uneven pointer movement:
    // a 0.02 s frame goes 20% of the way to the new speed. The result is the glide's starting
    // speed once the drag ends.
    velocity_ = Vector2::Lerp(velocity_, moved, deltaTime * 10);
  }
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content_->anchoredPosition() != prevPosition_) {
    onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content_->anchoredPosition();
  }
  scrolling_ = false;
}

}  // namespace engine

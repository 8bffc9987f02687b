#pragma once
// A scroll view: content larger than its viewport, moved inside it by dragging and by the mouse
// wheel. The normalised position says where the view stands along each axis, 0 to 1 (0 the left
// or bottom end of the content, 1 the right or top end). Unrestricted movement lets the content
// go anywhere; elastic movement lets it be pulled beyond its ends and springs it back; clamped
// movement keeps it within them. After a drag the content glides on with inertia, slowing down.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  ENGINE_ENUM_NAMES(MovementType, "ScrollRect.MovementType", Unrestricted, Elastic, Clamped)

  ScrollRect() = default;

  // Raised with the normalised position after a frame in which the view moved.
  SceneEvent<Vector2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The area the content is seen through: the viewport when set, else the scroll view's own.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* viewRect() const;

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool scrolls) { horizontal_ = scrolls; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool scrolls) { vertical_ = scrolls; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds an elastic content takes to spring back.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool glides) { inertia_ = glides; }
  // The share of its speed the gliding content keeps after a second.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  // Content units per step of the wheel.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }
  // Content units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

  // Stops the gliding.
  void StopMovement() { velocity_ = Vector2::zero; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };
  void SetNormalizedPosition(float value, int axis);
  // Lays out the content if its layout was marked, then measures the view and the content.
  void EnsureLayoutHasRebuilt() const;
  void UpdateBounds() const;
  // How far the content must move to come back within its limits after a move of `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  bool LocalCursor(Vector2 screenPoint, Vector2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Vector2 velocity_;

  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  mutable Bounds viewBounds_;
  mutable Bounds contentBounds_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Vector2 prevPosition_;
};

}  // namespace engine

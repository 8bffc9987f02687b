/*
 * Tracks a control's state and finds where directional navigation goes from it. OnMove picks a
 * direction, Neighbour resolves it to an explicit neighbour or a search through the world, and
 * Navigate hands the result to the event data. The pointer flags are stored here, but whether the
 * control is selected is asked of the event system each time, so the selection state is worked out
 * on demand.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {
bool Allows(Navigation::Mode mode, Navigation::Mode axis) {
  // The mode values act as bits: Automatic (3) holds Horizontal (1) and Vertical (2), so 3 & 2
  // passes while 1 & 2 gives 0. Renumbering the modes would break this.
  return (static_cast<int>(mode) & static_cast<int>(axis)) != 0 && mode != Navigation::Mode::Explicit;
}
}  // namespace

// The pointer flags are left to their false defaults. A new field must be listed here too, or
// copies will silently reset it.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      interactable_(other.interactable_),
      navigation_(other.navigation_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      animationTriggers_(other.animationTriggers_) {}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

EventSystem* Selectable::eventSystem() const { return EventSystem::current(world()); }

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // IsSelected() is true only when there is an event system, so the pointer needs no check of its
  // own.
  if (!interactable_ && IsSelected()) eventSystem()->SetSelectedGameObject(nullptr);
}

bool Selectable::IsSelected() const {
  EventSystem* system = eventSystem();
  return system && system->currentSelectedGameObject() == gameObject();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: a control both selected and held down is Pressed. The pointer
  // leaving does not clear pointerDown_, so dragging off the control leaves it Pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* system = eventSystem();
  if (!system || system->alreadySelecting()) return;
  system->SetSelectedGameObject(gameObject());
}

bool Selectable::IsNavigationTarget() const {
  return isActiveAndEnabled() && IsInteractable() && navigation_.mode != Navigation::Mode::None;
}

Selectable* Selectable::Neighbour(const Ref<Selectable>& explicitNeighbour, Navigation::Mode axis,
                                  Vector3 localDirection) const {
  // Returned as given, without the IsNavigationTarget() test that a search applies; Navigate()
  // still skips a neighbour that is not active and enabled.
  if (navigation_.mode == Navigation::Mode::Explicit) return explicitNeighbour.get();
  return Allows(navigation_.mode, axis) ? FindSelectable(transform()->rotation() * localDirection) : nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  return Neighbour(navigation_.selectOnLeft, Navigation::Mode::Horizontal, Vector3::left);
}

Selectable* Selectable::FindSelectableOnRight() const {
  return Neighbour(navigation_.selectOnRight, Navigation::Mode::Horizontal, Vector3::right);
}

Selectable* Selectable::FindSelectableOnUp() const {
  return Neighbour(navigation_.selectOnUp, Navigation::Mode::Vertical, Vector3::up);
}

Selectable* Selectable::FindSelectableOnDown() const {
  return Neighbour(navigation_.selectOnDown, Navigation::Mode::Vertical, Vector3::down);
}

Vector3 Selectable::WorldCenter() const {
  const RectTransform* rect = rectTransform();
  return rect ? rect->TransformPoint(rect->rect().center()) : transform()->position();
}

Vector3 Selectable::WorldEdgePoint(Vector3 direction) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return transform()->position();
  const Vector2 local = Quaternion::Inverse(rect->rotation()) * direction;
  const Rect area = rect->rect();
  // From the centre along the direction until the first edge.
  float reach = std::numeric_limits<float>::infinity();
  // For a 200 by 50 rectangle and local direction (0.8, 0.6) the limits are 100 / 0.8 = 125 and 25
  // / 0.6, about 41.7; the smaller one meets the top edge at (33.3, 25) from the centre. A zero
  // component never reaches its edge and would divide by zero.
  if (local.x != 0) reach = std::min(reach, area.width / 2 / std::fabs(local.x));
  if (local.y != 0) reach = std::min(reach, area.height / 2 / std::fabs(local.y));
  if (!std::isfinite(reach)) reach = 0;
  return rect->TransformPoint(area.center() + local * reach);
}

float Selectable::LaneHalfWidth(Vector3 direction) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return 0;
  const Vector3 centre = WorldCenter();
  float halfWidth = 0;
  for (const Vector3& corner : rect->GetWorldCorners()) {
    const Vector3 fromCentre = corner - centre;
    // Taking away the part along the direction, which must be of unit length, leaves the corner's
    // distance from the centre line; a 200 by 50 rectangle heading right gives 25.
    halfWidth = std::max(halfWidth, (fromCentre - direction * Vector3::Dot(direction, fromCentre)).magnitude());
  }
  return halfWidth;
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
  const Vector3 ahead = direction.normalized();
  if (ahead == Vector3::zero) return nullptr;
  const Vector3 from = WorldEdgePoint(ahead);
  const float lane = LaneHalfWidth(ahead);
  Selectable* best = nullptr;
  bool bestInLane = false;
  float bestScore = 0;
  for (Selectable* other : world().FindObjectsOfType<Selectable>()) {
    if (other == this || !other->IsNavigationTarget()) continue;
    const Vector3 toOther = other->WorldCenter() - from;
    const float distanceAhead = Vector3::Dot(ahead, toOther);
    // Leaves out what lies behind or level, and so keeps the division below from seeing a zero
    // distance.
    if (distanceAhead <= 0) continue;
    // In this one's lane (its breadth across the direction) beats anything aside; then the
    // cosine of the angle off the direction over the distance: near and straight ahead beats far
    // or aslant. Equal scores keep the one found first.
    const bool inLane = (toOther - ahead * distanceAhead).magnitude() <= lane;
    // 10 straight ahead scores 10 / 100 = 0.1; 10 ahead and 10 aside scores 10 / 200 = 0.05.
    const float score = distanceAhead / toOther.sqrMagnitude();
    if ((inLane && !bestInLane) || (inLane == bestInLane && score > bestScore)) {
      best = other;
      bestInLane = inLane;
      bestScore = score;
    }
  }
  return best;
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
  if (target && target->isActiveAndEnabled()) eventData.SetSelectedObject(target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      Navigate(eventData, FindSelectableOnLeft());
      break;
    case MoveDirection::Right:
      Navigate(eventData, FindSelectableOnRight());
      break;
    case MoveDirection::Up:
      Navigate(eventData, FindSelectableOnUp());
      break;
    case MoveDirection::Down:
      Navigate(eventData, FindSelectableOnDown());
      break;
    case MoveDirection::None:
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // A press also selects, unless navigation is None. pointerDown_ is set even when the control is
  // not interactable; currentSelectionState() tests for Disabled first.
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None && !IsSelected()) Select();
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

// The selected look follows the event system's selection, so there is nothing to keep here.
void Selectable::OnSelect(BaseEventData&) {}
void Selectable::OnDeselect(BaseEventData&) {}

void Selectable::OnDisable() {
  // Otherwise a control disabled while held could still read as Pressed when enabled again.
  pointerDown_ = false;
  pointerInside_ = false;
}

}  // namespace engine

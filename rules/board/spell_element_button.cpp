/*
 * Builds a tile, keeps its element and selected flag, and runs its arrival, moves and departure.
 * Arrivals and moves put the root in its slot and let the icon catch up, returning to the rest
 * position recorded in OnEnable, so a tile must have been enabled before it is moved. Departures
 * carry the whole root away instead, and the motion that reaches the end also destroys the tile.
 * Changes of element or flag are stored first and announced afterwards, so listeners read the new
 * value.
 */
#include "rules/board/spell_element_button.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/values/random_range.h"
#include "media/paths/bezier_path.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "ui/buttons/button_extended.h"

namespace wx {

void SpellElementButton::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<ButtonExtended>();
  engine::GameObject* icon = root.world().CreateGameObject<engine::RectTransform>("Icon", &root);
  icon->AddComponent<engine::Image>();
  engine::GameObject* tint = root.world().CreateGameObject<engine::RectTransform>("Tint", &root);
  tint->AddComponent<engine::Image>();
  // The overlay stays off until OnUpdateTintColor receives a colour with some opacity.
  tint->SetActive(false);
  auto* tile = root.AddComponent<SpellElementButton>();
  tile->iconRectTransform = static_cast<engine::RectTransform*>(icon->transform());
  tile->tintImage = tint->GetComponent<engine::Image>();
  tile->active = root.AddComponent<BoolBehaviour>();
  tile->isAppearing = root.AddComponent<BoolBehaviour>();
}

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {
// Positions closer than this (squared) are the same place.
constexpr float kSamePlaceSqrDistance = 1e-10f;
// A flight shorter than this has no sideways direction.
constexpr float kShortestFlight = 0.00001f;
// Frame times are summed in floats: a flight this close to its time has arrived.
constexpr float kTimeTolerance = 1e-5f;

Vector3 Uniform(float scale) { return {scale, scale, scale}; }
}  // namespace

engine::Button* SpellElementButton::UiButton() const { return GetComponent<engine::Button>(); }

ButtonExtended* SpellElementButton::Button() const { return GetComponent<ButtonExtended>(); }

ElementsBoard* SpellElementButton::Board() const { return ownerGetter.GetComponentInParent(this); }

int SpellElementButton::Index() const {
  const ElementsBoard* board = Board();
  return board ? board->IndexOf(this) : -1;
}

void SpellElementButton::SetElementType(wx::ElementType value) {
  if (value == elementType) return;
  elementType = value;
  onElementTypeChanged.Invoke(value);
}

// The order matters: the flag is stored, then ActiveChanged is raised, and the sibling order is
// updated last, so it works from the board's selection as the listeners left it.
void SpellElementButton::SetActive(bool value) {
  if (value == Active()) return;
  BoolBehaviour::Set(active, value, gameObject());
  ActiveChanged.Invoke(this);
  UpdateSiblingIndexOnActiveChanged();
}

bool SpellElementButton::Visible() const { return gameObject()->activeSelf(); }

void SpellElementButton::SetVisible(bool value) { gameObject()->SetActive(value); }

void SpellElementButton::SetIsAppearing(bool value) { BoolBehaviour::Set(isAppearing, value, gameObject()); }

Transform* SpellElementButton::AppearMoveTargetTransform() const {
  return iconRectTransform ? static_cast<Transform*>(iconRectTransform.get()) : transform();
}

// MoveTo sends the icon back to the position recorded here. The event is raised although the
// element has not changed, so that listeners can show the current one from the start.
void SpellElementButton::OnEnable() {
  appearMoveTargetTransformDefaultLocalPos = AppearMoveTargetTransform()->localPosition();
  onElementTypeChanged.Invoke(elementType);
}

// ---- motion -------------------------------------------------------------------------------

void SpellElementButton::AppearTo(Vector2 anchoredPosition, float time, float delay, EaseType moveEase,
                                  float startScale, EaseType scaleEase, bool playDelayedScaleIn,
                                  float delayedScaleInTime, EaseType delayedScaleInEaseType) {
  SetIsAppearing(true);
  Transform* icon = AppearMoveTargetTransform();
  if (delay > 0 && playDelayedScaleIn) {
    // Unseen while it waits, growing just before it sets off.
    icon->SetLocalScale(Vector3::zero);
    // The scale-in is timed to end exactly when the flight begins. With a delay of 0.5 and a
    // scale-in of 0.2 it waits 0.3 and grows until 0.5; a scale-in of 0.8 is cut to 0.5 and starts
    // at once.
    const float scaleInTime = std::min(delayedScaleInTime, delay);
    engine::TweenLocalScale(
        icon, Uniform(startScale),
        {.time = scaleInTime, .delay = delay - scaleInTime, .ease = GetEasingFunction(delayedScaleInEaseType)});
  } else {
    icon->SetLocalScale(Uniform(startScale));
  }
  MoveTo(anchoredPosition, time, delay, moveEase);
  // Flight and growth share time and delay, so they end together. The appearing flag is cleared
  // from this tween and not from the flight, because MoveTo starts no tween when the tile already
  // stands at the target.
  engine::TweenLocalScale(icon, Vector3::one,
                          {.time = time, .delay = delay, .ease = GetEasingFunction(scaleEase), .onComplete = [this] {
                             OnAppearCompleted();
                           }});
}

void SpellElementButton::MoveTo(Vector2 anchoredPosition, float time, float delay, EaseType moveEase) {
  Transform* root = transform();
  const Vector3 target = AnchoredPositionToLocalPosition(anchoredPosition);
  // The limit is on the squared distance: 1e-10 stands for 0.00001 units.
  if ((root->localPosition() - target).sqrMagnitude() < kSamePlaceSqrDistance) return;
  const engine::TweenSettings<Vector3> settings{.time = time, .delay = delay, .ease = GetEasingFunction(moveEase)};
  if (!iconRectTransform) {
    // Without an icon the root itself travels.
    engine::TweenLocalPosition(root, target, settings);
    return;
  }
  engine::RectTransform* icon = iconRectTransform.get();
  // Moving the root carries its child icon along, so the icon's world position is read before the
  // move and put back after it; without this the icon would jump to the new slot. For an unscaled
  // root going from x 0 to x 100 with the icon resting at 0, the icon is left at local x -100 and
  // then travels to 0.
  const Vector3 seen = icon->position();
  root->SetLocalPosition(target);
  icon->SetPosition(seen);
  engine::TweenLocalPosition(icon, appearMoveTargetTransformDefaultLocalPos, settings);
}

void SpellElementButton::DisappearTo(Vector2 anchoredPosition, float time, EaseType moveEase, float endScale,
                                     EaseType scaleEase, Color tintColor, EaseType tintEase) {
  OnDisappearStarted();
  TintColorTo(tintColor, time, tintEase);
  Transform* root = transform();
  // The tile's life ends with this tween, not with the scaling or the tint, which run for the same
  // time. The root moves here, so icon and tint overlay leave together.
  engine::TweenLocalPosition(root, AnchoredPositionToLocalPosition(anchoredPosition),
                             {.time = time, .ease = GetEasingFunction(moveEase), .onComplete = [this] { Destruct(); }});
  engine::TweenLocalScale(root, Uniform(endScale), {.time = time, .ease = GetEasingFunction(scaleEase)});
}

void SpellElementButton::DisappearToTarget(Transform* targetTransform, float time, EaseType moveEase, float endScale,
                                           EaseType scaleEase, float curveStrength, Color tintColor,
                                           EaseType tintEase) {
  OnDisappearStarted();
  TintColorTo(tintColor, time, tintEase);
  // The routine calls Destruct itself when the flight is over, which is why the scale tween below
  // has no completion handler.
  StartRoutine("DoMoveToTargetByCurve", DoMoveToTargetByCurve(targetTransform, time, moveEase, curveStrength));
  engine::TweenLocalScale(transform(), Uniform(endScale), {.time = time, .ease = GetEasingFunction(scaleEase)});
}

engine::Routine SpellElementButton::DoMoveToTargetByCurve(engine::Ref<Transform> targetTransform, float time,
                                                          EaseType moveEase, float curveStrength) {
  if (!targetTransform) {
    Destruct();
    co_return;
  }
  Transform* root = transform();
  const Vector3 here = root->localPosition();
  // Depth is set to 0 here and in CurveEndPoint, which keeps the path flat in the parent's plane.
  const Vector3 start{here.x, here.y, 0};
  // If the target cannot be placed yet, the end equals the start: the flight has no length, and
  // the tile stays put until a later frame gives a usable end point.
  Vector3 end = CurveEndPoint(*targetTransform, start);
  const Vector3 flight = end - start;
  const float length = flight.magnitude();
  // Square to the flight, in the board's plane; every tile of a cast bends its own way.
  const Vector3 normal = length < kShortestFlight ? Vector3::zero : Vector3{-flight.y, flight.x, 0} * (1 / length);
  // The sign picks the side on which the path bends, the size how far. A strength of 0 gives a
  // straight flight.
  const float bend = RandomRangeFloat(-curveStrength, curveStrength).RandomValue();
  // The control point sits beside the middle of the flight, at a distance that grows with its
  // length. From (0, 0) to (100, 0) the normal is (0, 1), and a bend of 0.4 gives 0.4 * 0.5 * 100
  // = 20, so the control point is (50, 20).
  const Vector3 control = start + flight * 0.5f + normal * (bend * 0.5f * length);

  // Held through a Ref because the loop waits between frames and the component may be gone when it
  // resumes; the loop then stops and the tile is still destroyed below.
  engine::Ref<BezierPathOfArrayPoints> path = gameObject()->AddComponent<BezierPathOfArrayPoints>();
  path->curveType = BezierPath::CurveTypes::Bezier;
  path->AddPoint(start);
  path->AddPoint(control);
  path->AddPoint(end);
  const engine::easing::Function ease = GetEasingFunction(moveEase);
  float elapsed = 0;
  bool arrived = false;
  while (!arrived) {
    co_await engine::NextFrame();
    elapsed += world().time().deltaTime();
    // A time of 0 or less arrives on the first frame, which also keeps the division below from
    // being reached with such a time. On arrival the progress is exactly 1, whatever the easing
    // would return, so the flight finishes on the end point.
    arrived = !(time > 0) || elapsed + kTimeTolerance >= time;
    const float progress = arrived ? 1.f : ease(0, 1, elapsed / time);
    // The tiles follow a moving caster; one that is gone leaves the last end point.
    if (targetTransform) end = CurveEndPoint(*targetTransform, end);
    if (!path) break;
    // Index 2 is the end point added last above. Start and control point keep their first values,
    // so the curve stretches toward a moving target without being bent anew.
    path->SetPoint(2, end);
    // Easings that overshoot the range 0 to 1 are held at the ends of the path.
    root->SetLocalPosition(path->GetPositionOnPath(engine::Mathf::Clamp01(progress)));
  }
  if (path) world().Destroy(path.get());
  Destruct();
}

Vector3 SpellElementButton::CurveEndPoint(const Transform& target, Vector3 fallback) const {
  const Vector3 worldPoint = target.position();
  // A point of the interface is seen through its canvas's camera (on an overlay canvas it is on the
  // screen already); any other point of the world through the main camera, or from the screen's
  // middle without one (a mage's head).
  const bool ofInterface = dynamic_cast<const engine::RectTransform*>(&target) != nullptr;
  const engine::Camera* camera =
      ofInterface ? engine::Canvas::EventCameraOf(target.gameObject()) : engine::Camera::main();
  const Vector2 screenPoint = !camera && ofInterface
                                  ? Vector2(worldPoint)
                                  : Vector2(engine::WorldToScreenPointOf(camera, worldPoint, world().screen()));
  const auto* parent = dynamic_cast<const engine::RectTransform*>(transform()->parent());
  Vector2 local;
  // The fallback covers both a parent that is not a rectangle and a failed conversion. During the
  // flight the caller passes the previous end point, so the tile keeps heading there.
  if (!parent || !parent->ScreenPointToLocalPoint(screenPoint, nullptr, local)) return fallback;
  return {local.x, local.y, 0};
}

// Destructed is raised from this object after Destroy has been called, so the members have to
// remain usable until the listeners are done. Listeners should not keep the pointer they receive.
void SpellElementButton::Destruct() {
  world().Destroy(gameObject());
  Destructed.Invoke(this);
}

// ---- looks --------------------------------------------------------------------------------

void SpellElementButton::TintColorTo(Color color, float time, EaseType ease) {
  // The tween starts at the same red, green and blue with no opacity, so the tint fades in without
  // passing through other colours.
  engine::TweenColor(
      gameObject(), Color(color.r, color.g, color.b, 0), color,
      {.time = time, .ease = GetEasingFunction(ease), .onUpdate = [this](Color value) { OnUpdateTintColor(value); }});
}

void SpellElementButton::OnUpdateTintColor(Color color) {
  if (!tintImage) return;
  tintImage->SetColor(color);
  tintImage->gameObject()->SetActive(color.a > 0);
}

// Both departures begin here, so that a tile on its way out can no longer be pressed.
void SpellElementButton::OnDisappearStarted() {
  if (ButtonExtended* button = Button()) button->SetInteractable(false);
  gameObject()->SetName(gameObject()->name() + " Disappear");
}

void SpellElementButton::SetIconMaterial(engine::Material* material) {
  engine::Image* image = iconRectTransform ? iconRectTransform->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::Log::Warning("SetIconMaterial failed: cannot get icon image.", this);
    return;
  }
  image->SetMaterial(material);
}

// The rectangle itself does the conversion, as the result depends on its anchors: the position is
// set, the local position read, and the old one restored. The transform is therefore moved for a
// moment even though the method is const. Without a rectangle the point is used as local x and y,
// and z is kept.
Vector3 SpellElementButton::AnchoredPositionToLocalPosition(Vector2 anchoredPosition) const {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return {anchoredPosition.x, anchoredPosition.y, transform()->localPosition().z};
  const Vector3 before = rect->localPosition();
  rect->SetAnchoredPosition(anchoredPosition);
  const Vector3 there = rect->localPosition();
  rect->SetLocalPosition(before);
  return there;
}

void SpellElementButton::UpdateSiblingIndexOnActiveChanged() {
  if (Active()) {
    // A selected tile is drawn above the others.
    transform()->SetAsLastSibling();
    return;
  }
  const ElementsBoard* board = Board();
  // With no selection left there is nothing to stay below, and the drawing order is kept.
  if (!board || board->activeButtons.empty()) return;
  const SpellElementButton* first = board->activeButtons.front().get();
  // Just below the selection.
  if (first) transform()->SetSiblingIndex(first->transform()->GetSiblingIndex() - 1);
}

std::string SpellElementButton::ToString() const {
  // An element without info gives just the slot, such as "[3]".
  const ElementInfo* info = ElementInfo::GetByElementType(elementType);
  return engine::Format("[{0}]{1}", Index(), info ? info->title.ToString() : std::string());
}

}  // namespace wx

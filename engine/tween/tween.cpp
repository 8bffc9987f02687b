#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/internal_log.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Frame times are summed in floats: a tween that is this close to its end has reached it, as the
// routines' timed waits do.
constexpr double kTolerance = 1e-5;

// Every curve gives exactly `from` at 0 and exactly `to` at 1; each channel is eased on its own.
float Mix(easing::Function ease, float from, float to, float t) { return ease(from, to, t); }
Vector2 Mix(easing::Function ease, Vector2 from, Vector2 to, float t) {
  return {ease(from.x, to.x, t), ease(from.y, to.y, t)};
}
Vector3 Mix(easing::Function ease, Vector3 from, Vector3 to, float t) {
  return {ease(from.x, to.x, t), ease(from.y, to.y, t), ease(from.z, to.z, t)};
}
Color Mix(easing::Function ease, Color from, Color to, float t) {
  return {ease(from.r, to.r, t), ease(from.g, to.g, t), ease(from.b, to.b, t), ease(from.a, to.a, t)};
}
// Turns along the shorter arc; curves that overshoot turn past the end and back.
Quaternion Mix(easing::Function ease, Quaternion from, Quaternion to, float t) {
  if (t == 1.0f) return to;
  return Quaternion::SlerpUnclamped(from, to, ease(0.0f, 1.0f, t));
}

// A tween of one value of type T on a target object. `read` gives the start value when the delay
// is over (none: the start value was given); `write` puts a value in place (none: the value only
// goes to onUpdate).
template <class T>
struct ValueTween final : detail::TweenState {
  Ref<Object> target;
  std::function<T()> read;
  std::function<void(const T&)> write;
  T from{};
  T to{};
  std::function<void(T)> onUpdate;

  bool Alive() const override { return static_cast<bool>(target); }
  void Begin() override {
    if (read) from = read();
  }
  void Apply(float t) override {
    const T value = Mix(ease, from, to, t);
    if (write) write(value);
    if (onUpdate && Alive()) onUpdate(value);
  }
};

template <class T>
TweenHandle StartTween(GameObject* owner, Object* target, T to, TweenSettings<T>& settings,
                       std::shared_ptr<ValueTween<T>> tween) {
  tween->owner = owner;
  tween->target = target;
  tween->to = to;
  tween->time = settings.time;
  tween->delay = settings.delay;
  tween->ease = settings.ease;
  tween->onComplete = std::move(settings.onComplete);
  tween->onUpdate = std::move(settings.onUpdate);
  return owner->world().tweens().Start(std::move(tween));
}

// A tween of a property of a component, read and written through the component.
template <class T, class C>
TweenHandle StartPropertyTween(C* target, T to, TweenSettings<T>& settings, T (C::*getter)() const,
                               void (C::*setter)(T)) {
  if (!target) {
    detail::EngineWarning("Cannot start a tween without a target.");
    return {};
  }
  auto tween = std::make_shared<ValueTween<T>>();
  tween->read = [target, getter] { return (target->*getter)(); };
  tween->write = [target, setter](const T& value) { (target->*setter)(value); };
  return StartTween(target->gameObject(), target, to, settings, std::move(tween));
}

template <class T>
TweenHandle StartOwnedTween(GameObject* owner, T from, T to, TweenSettings<T>& settings) {
  if (!owner) {
    detail::EngineWarning("Cannot start a tween without a target.");
    return {};
  }
  auto tween = std::make_shared<ValueTween<T>>();
  tween->from = from;
  return StartTween(owner, owner, to, settings, std::move(tween));
}

// Moves a begun or waiting tween to its elapsed time; completes it at its end.
void Step(detail::TweenState& tween) {
  if (!tween.begun) {
    if (tween.elapsed + kTolerance < tween.delay) return;
    tween.begun = true;
    tween.Begin();
  }
  const double run = tween.elapsed - tween.delay;
  const float t = run + kTolerance >= tween.time ? 1.0f : static_cast<float>(run / tween.time);
  tween.Apply(t);
  if (t < 1.0f || tween.done) return;
  tween.done = true;
  if (tween.onComplete && tween.Alive()) tween.onComplete();
}

}  // namespace

bool TweenHandle::IsRunning() const { return state_ && !state_->done && state_->Alive(); }

TweenHandle TweenLocalPosition(Transform* target, Vector3 to, TweenSettings<Vector3> settings) {
  return StartPropertyTween(target, to, settings, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenHandle TweenLocalScale(Transform* target, Vector3 to, TweenSettings<Vector3> settings) {
  return StartPropertyTween(target, to, settings, &Transform::localScale, &Transform::SetLocalScale);
}

TweenHandle TweenLocalRotation(Transform* target, Quaternion to, TweenSettings<Quaternion> settings) {
  return StartPropertyTween(target, to, settings, &Transform::localRotation, &Transform::SetLocalRotation);
}

TweenHandle TweenAnchoredPosition(RectTransform* target, Vector2 to, TweenSettings<Vector2> settings) {
  return StartPropertyTween(target, to, settings, &RectTransform::anchoredPosition,
                            &RectTransform::SetAnchoredPosition);
}

TweenHandle TweenFloat(GameObject* owner, float from, float to, TweenSettings<float> settings) {
  return StartOwnedTween(owner, from, to, settings);
}

TweenHandle TweenColor(GameObject* owner, Color from, Color to, TweenSettings<Color> settings) {
  return StartOwnedTween(owner, from, to, settings);
}

void StopTweens(GameObject* object) {
  if (object) object->world().tweens().Stop(object);
}

int TweenCount(const GameObject* object) { return object ? object->world().tweens().Count(object) : 0; }

// ---- Runner -------------------------------------------------------------------------------

TweenHandle TweenRunner::Start(std::shared_ptr<detail::TweenState> tween) {
  if (!(tween->time > 0)) tween->time = 0;
  if (!(tween->delay > 0)) tween->delay = 0;
  if (!tween->ease) tween->ease = easing::Get(easing::kLinear);
  tween->startFrame = world_.time().frameCount();
  TweenHandle handle(tween);
  tweens_.push_back(tween);
  // Without a delay the start value is the one of this moment; without a time the end is too.
  if (tween->delay == 0) {
    tween->begun = true;
    tween->Begin();
    if (tween->time == 0) Step(*tween);
  }
  return handle;
}

void TweenRunner::Stop(const GameObject* object) {
  for (auto& tween : tweens_)
    if (tween->owner == object) tween->done = true;
}

int TweenRunner::Count(const GameObject* object) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [object](const auto& tween) {
    return !tween->done && tween->Alive() && tween->owner == object;
  }));
}

void TweenRunner::Advance(float deltaTime) {
  const int frame = world_.time().frameCount();
  // Tweens started during the pass (by callbacks) wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenState> tween = tweens_[i];
    if (tween->done || tween->startFrame == frame) continue;
    if (!tween->Alive()) {
      tween->done = true;
      continue;
    }
    tween->elapsed += deltaTime;
    Step(*tween);
  }
  std::erase_if(tweens_, [](const auto& tween) { return tween->done || !tween->Alive(); });
}

}  // namespace engine

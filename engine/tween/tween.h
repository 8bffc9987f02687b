#pragma once
// Tweens: one property of one scene object eased from its value to a target over a time, after a
// delay. The properties are a transform's local position, scale and rotation, a rectangle's
// anchored position, and a float or a colour handed to a callback.
//
//   engine::TweenLocalScale(icon, Vector3::one, {.time = 0.3f, .delay = 0.1f, .ease = easeOutQuad,
//                                                .onComplete = [this] { OnAppearCompleted(); }});
//
// A tween reads its start value when its delay is over and moves on the world's scaled time, in the
// update phase of each frame after the behaviours' Update; it first moves in the frame after the
// one it was started in. A time of 0 or less applies the end value at once (inside the call when
// there is no delay). Several tweens may run on one object, even on one property: each writes its
// value in start order. A tween ends with its object, without its callbacks, and every tween of
// an object can be stopped. Tweens run whether or not their object is active.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class World;

template <class T>
struct TweenSettings {
  // Seconds from the start value to the end value; 0 or less: the end value at once.
  float time = 1;
  // Seconds of scaled time before the tween starts.
  float delay = 0;
  // The curve (engine::easing::Get); none eases linearly.
  easing::Function ease = nullptr;
  // After every step, with the value the step gave (the end value last).
  std::function<void(T)> onUpdate{};
  // Once the end value is in place. Not called for a stopped tween, nor when its object is gone.
  std::function<void()> onComplete{};
};

namespace detail {
struct TweenState;
}

// A started tween, for asking whether it still runs.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  // Waiting for its delay or moving; false once completed, stopped or dead with its object.
  bool IsRunning() const;

 private:
  std::shared_ptr<detail::TweenState> state_;
};

// To the local position, scale or rotation of a transform.
TweenHandle TweenLocalPosition(Transform* target, Vector3 to, TweenSettings<Vector3> settings = {});
TweenHandle TweenLocalScale(Transform* target, Vector3 to, TweenSettings<Vector3> settings = {});
TweenHandle TweenLocalRotation(Transform* target, Quaternion to, TweenSettings<Quaternion> settings = {});
// To the anchored position of a user-interface rectangle.
TweenHandle TweenAnchoredPosition(RectTransform* target, Vector2 to, TweenSettings<Vector2> settings = {});
// A value from `from` to `to`, handed to `settings.onUpdate`; it lives as long as `owner`.
TweenHandle TweenFloat(GameObject* owner, float from, float to, TweenSettings<float> settings = {});
TweenHandle TweenColor(GameObject* owner, Color from, Color to, TweenSettings<Color> settings = {});

// Ends every tween of the object and of its components, without their callbacks.
void StopTweens(GameObject* object);
// The tweens of the object and of its components that are waiting or moving.
int TweenCount(const GameObject* object);

// The tweens of one world (World::tweens()).
class TweenRunner {
 public:
  explicit TweenRunner(World& world) : world_(world) {}
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  TweenHandle Start(std::shared_ptr<detail::TweenState> tween);
  void Stop(const GameObject* object);
  int Count(const GameObject* object) const;
  // The update phase's step: every tween started before this frame moves by the frame's time.
  void Advance(float deltaTime);

 private:
  World& world_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // start order
};

namespace detail {
// What every kind of tween shares; the kinds read and write their own property.
struct TweenState {
  Ref<GameObject> owner;  // the object whose tweens these are
  float time = 0;
  float delay = 0;
  easing::Function ease = nullptr;
  std::function<void()> onComplete;
  double elapsed = 0;  // scaled seconds since the start, delay included
  int startFrame = 0;
  bool begun = false;  // the delay is over and the start value read
  bool done = false;

  virtual ~TweenState() = default;
  // The tweened object is still there.
  virtual bool Alive() const = 0;
  // Reads the start value.
  virtual void Begin() = 0;
  // Puts the value at progress t (0..1, before easing) in place and reports it.
  virtual void Apply(float t) = 0;
};
}  // namespace detail

}  // namespace engine

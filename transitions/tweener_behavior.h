#pragma once
// Plays one tweener as a component: from its start, frame by frame on the game's scaled time,
// until it is complete, with bound events for the start, each new value and the completion.
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "transitions/tweener.h"

namespace wx {

class TweenerBehavior : public engine::Behaviour {
 public:
  class ValueChangedEvent : public engine::SceneEvent<float> {};

  bool playOnAwake = false;
  Tweener tweener;
  ValueChangedEvent valueChanged;
  engine::SceneEvent<void> started;
  engine::SceneEvent<void> completed;

  TweenerBehavior();

  float Value() const { return tweener.Value(); }
  // From the start again: the elapsed time goes back to 0 (telling of the value when it moves
  // back), `started` is raised, then each frame adds the scaled frame time.
  void Play();
  // Stops playing; the tweener keeps its elapsed time.
  void Stop();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Tween();
  void OnValueChanged(Tweener* source, float value);
  void OnCompleted(Tweener* source);
};

}  // namespace wx

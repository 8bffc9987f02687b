#pragma once
// A transition that tweens one number, its progress, from 0 (out) to 1 (in) along an easing curve
// over a duration; subclasses apply the progress to whatever they animate. A move in mid-way
// reversed starts from the progress reached and takes the whole duration of its new direction.
#include <vector>

#include "engine/object.h"
#include "framework/ease_type.h"
#include "framework/numbers/number_behaviour.h"
#include "transitions/transition_manager.h"
#include "transitions/tweener.h"
#include "transitions/value_transition_style.h"

namespace wx {

class ValueTransitionManager : public TransitionManager {
 public:
  // When set, supplies the durations and curves, until code changes one of them: then the style's
  // values are copied into the manager's own and the style is let go (the asset is unchanged).
  engine::Ref<ValueTransitionStyle> style;
  // Seconds.
  float durationIn = 0.8f;
  float durationOut = 0.5f;
  EaseType easeIn = EaseType::easeOutCubic;
  EaseType easeOut = EaseType::easeOutCubic;
  // 0 when out, 1 when in.
  float progressValue = 0;

  float ProgressValue() const { return progressValue; }
  // Stores and applies the progress; the state does not change.
  void SetProgressValue(float progress);
  // Applies the current progress again.
  void UpdateByCurrentProgress() { OnProgressValueUpdated(progressValue); }

  float DurationIn() const;
  // 0 or less (and NaN) stores 0.
  void SetDurationIn(float seconds);
  float DurationOut() const;
  void SetDurationOut(float seconds);
  EaseType EaseIn() const;
  void SetEaseIn(EaseType ease);
  EaseType EaseOut() const;
  void SetEaseOut(EaseType ease);
  // The number's value as the duration; a missing number is ignored.
  void SetDurationIn(const engine::Ref<NumberBehaviour>& number);
  void SetDurationOut(const engine::Ref<NumberBehaviour>& number);

  bool IsTweeningProgress() const { return run_.value.tweening; }

  // Each frame while tweening: advances the tween (on real time when ignoreTimeScale), applies the
  // progress and, once the tween is done, completes the move it belongs to.
  void Update() override;

  // Editing aids: the objects a transition changes, and storing the current look as the In or the
  // Out value. None and nothing in the base.
  virtual std::vector<engine::Ref<engine::Object>> GetTransitionModifiedObjects() { return {}; }
  virtual void SetAsInState() {}
  virtual void SetAsOutState() {}

 protected:
  ValueTransitionManager() = default;

  // Applies the progress to what the transition animates.
  virtual void OnProgressValueUpdated(float progress) = 0;

  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
  void DoTransitionOut(bool instant, StateTypes prevStateType) override;

 private:
  struct Run {
    // Reused for every move.
    Tweener tweener;
    bool tweening = false;
    // The direction of the running tween.
    bool tweeningIn = false;
  };
  void Move(bool isIn, bool instant);
  void CopyAndDiscardStyle();

  detail::FreshOnCopy<Run> run_;
};

}  // namespace wx

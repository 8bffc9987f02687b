#pragma once
// A progress value (0 empty, 1 full) that can glide to a new value with an eased tween whose time
// grows with the distance. Each kind of bar maps the value onto one visual property.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "framework/ease_type.h"
#include "transitions/tweener.h"

namespace wx {

class ColorDisplayer;

class ProgressBar : public engine::Behaviour {
 public:
  engine::Event<ProgressBar*, float, float> TweenStarted;  // (bar, from, to)
  engine::Event<ProgressBar*> TweenCompleted;
  // The time of a tween across the whole range.
  float maxTweenTime = 0.5f;
  float currentProgress = 0;
  Tweener progressTweener{0, 1, 0.5f, EaseType::linear};

  float CurrentProgress() const { return currentProgress; }
  // Stops a running tween and shows the value at once, with no event.
  void SetCurrentProgress(float progress);
  // Over max(maxTweenTime / 2, maxTweenTime x distance), in-out quadratic.
  void TweenProgressTo(float targetProgress);
  // On an inactive object the value is set at once, with no event.
  void TweenProgressTo(float targetProgress, float time, EaseType easeType);

  virtual void UpdateProgressDisplay(float progress) = 0;

 private:
  engine::Routine Tween();
  engine::RoutineHandle tween_;
};

// The fill amount of the image on its object.
class ImageFillProgressBar : public ProgressBar {
 public:
  void UpdateProgressDisplay(float progress) override;
};

// The value of the slider on its object, from its minimum to its maximum. With remapProgress, a
// progress strictly between empty and full is shown between minValueForNotEmptyProgress and
// maxValueForNotFullProgress, so that a little progress always shows and a nearly full bar never
// looks full.
class SliderProgressBar : public ProgressBar {
 public:
  bool remapProgress = false;
  float minValueForNotEmptyProgress = 0;
  float maxValueForNotFullProgress = 1;
  void UpdateProgressDisplay(float progress) override;
};

class FloatProgressBar : public ProgressBar {
 public:
  class FloatEvent : public engine::SceneEvent<float> {};
  FloatEvent onProgressUpdate;
  void UpdateProgressDisplay(float progress) override { onProgressUpdate.Invoke(progress); }
};

// The progress as a percentage (progress x 100) through textFormat, on the text displayer of its
// object.
class TextProgressBar : public ProgressBar {
 public:
  std::string textFormat = "{0:0}%";
  void UpdateProgressDisplay(float progress) override;
};

// colorFrom to colorTo along the curve, through the colour displayer of its object.
class ColorTweenProgressBar : public ProgressBar {
 public:
  engine::Color colorFrom = engine::Color::black;
  engine::Color colorTo = engine::Color::white;
  engine::AnimationCurve colorLerpByProgress{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)};
  void UpdateProgressDisplay(float progress) override;
};

// The gradient's colour at the progress, times colorMultiplier, through the colour displayer of
// its object (a generic one is added when there is none); optionally hidden while empty.
class GradientProgressBar : public ProgressBar {
 public:
  engine::Gradient progressColor;
  float colorMultiplier = 1;
  bool inactiveOnEmptyProgress = false;
  engine::Ref<ColorDisplayer> colorDisplayer;
  void UpdateProgressDisplay(float progress) override;
};

// A float property of the renderer's own material copy, from emptyValue to fullValue.
class MaterialFloatPropertyProgressBar : public ProgressBar {
 public:
  std::string propertyName = "_RotateProgress";
  float emptyValue = 0;
  float fullValue = 1;
  void UpdateProgressDisplay(float progress) override;
};

class MoveProgressBar : public ProgressBar {
 public:
  engine::Vector3 posEmpty;
  engine::Vector3 posFull;
  void UpdateProgressDisplay(float progress) override;
  void Reset();
  void SetCurrentLocalPositionAsEmpty();
  void SetCurrentLocalPositionAsFull();
};

class RotationProgressBar : public ProgressBar {
 public:
  engine::Vector3 emptyEulerAngles{0, 0, 0};
  engine::Vector3 fullEulerAngles{0, 0, -360};
  void UpdateProgressDisplay(float progress) override;
};

// Passes the progress on to every child bar (which stops their own tweens).
class CompositeProgressBar : public ProgressBar {
 public:
  std::vector<engine::Ref<ProgressBar>> childProgressBars;
  void UpdateProgressDisplay(float progress) override;
  // Fills an empty list with the bars on its object and below it, itself left out.
  void Reset();
};

// Scene events at the start and the end of a bar's tweens.
class ProgressBarEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<ProgressBar> progressBar;
  engine::SceneEvent<void> tweenStarted;
  engine::SceneEvent<void> tweenCompleted;

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleStarted(ProgressBar*, float, float) { tweenStarted.Invoke(); }
  void HandleCompleted(ProgressBar*) { tweenCompleted.Invoke(); }
};

}  // namespace wx

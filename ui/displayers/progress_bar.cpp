/*
 * Drives a progress value and shows it in different ways. SetCurrentProgress and the Tween routine
 * both store currentProgress and then call UpdateProgressDisplay, which each kind of bar answers
 * on its own target, such as a fill amount, a colour or a position. A tween keeps its state in the
 * one progressTweener, so a bar runs one at a time and a direct set cancels it.
 */
#include "ui/displayers/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "transitions/color_displayer.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) { return from + (to - from) * t; }

}  // namespace

void ProgressBar::SetCurrentProgress(float progress) {
  StopRoutine(tween_);
  currentProgress = progress;
  UpdateProgressDisplay(progress);
}

void ProgressBar::TweenProgressTo(float targetProgress) {
  // The time grows with the distance but is at least half of maxTweenTime: at 2 seconds, a move of
  // 0.8 takes 1.6 and a move of 0.2 takes 1, not 0.4.
  const float time = std::max(0.5f * maxTweenTime, maxTweenTime * std::fabs(targetProgress - currentProgress));
  TweenProgressTo(targetProgress, time, EaseType::easeInOutQuad);
}

void ProgressBar::TweenProgressTo(float targetProgress, float time, EaseType easeType) {
  if (!gameObject()->activeInHierarchy()) {
    // An inactive object jumps to the target, and neither tween event is raised.
    SetCurrentProgress(targetProgress);
    return;
  }
  TweenStarted.Invoke(this, currentProgress, targetProgress);
  progressTweener.time = time;
  progressTweener.from = currentProgress;
  progressTweener.to = targetProgress;
  progressTweener.timeElapsed = 0;
  progressTweener.SetEaseType(easeType);
  // The old routine would advance the same progressTweener, so it is stopped before the new one
  // starts; a replaced tween does not raise TweenCompleted.
  StopRoutine(tween_);
  tween_ = StartRoutine(Tween());
}

engine::Routine ProgressBar::Tween() {
  co_await engine::NextFrame();
  while (true) {
    progressTweener.SetTimeElapsed(progressTweener.TimeElapsed() + world().time().deltaTime());
    currentProgress = progressTweener.Value();
    UpdateProgressDisplay(currentProgress);
    if (progressTweener.IsCompleted()) {
      TweenCompleted.Invoke(this);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void ImageFillProgressBar::UpdateProgressDisplay(float progress) {
  if (auto* image = GetComponent<engine::Image>()) image->SetFillAmount(engine::Mathf::Clamp01(progress));
}

void SliderProgressBar::UpdateProgressDisplay(float progress) {
  auto* slider = GetComponent<engine::Slider>();
  if (!slider) return;
  // Exactly 0 and 1 skip the remap, so empty and full stay exact. With limits 0.1 and 0.9, a
  // progress of 0.25 becomes 0.3, or 3 on a slider from 0 to 10.
  if (remapProgress && progress > 0 && progress < 1)
    progress = minValueForNotEmptyProgress + progress * (maxValueForNotFullProgress - minValueForNotEmptyProgress);
  slider->SetValue(slider->minValue() + engine::Mathf::Clamp01(progress) * (slider->maxValue() - slider->minValue()));
}

void TextProgressBar::UpdateProgressDisplay(float progress) {
  if (auto* displayer = GetComponent<TextDisplayer>()) displayer->SetText(engine::Format(textFormat, progress * 100));
}

void ColorTweenProgressBar::UpdateProgressDisplay(float progress) {
  // The curve's result is clamped as well, so an overshooting curve stays between colorFrom and
  // colorTo.
  const float t = engine::Mathf::Clamp01(colorLerpByProgress.Evaluate(engine::Mathf::Clamp01(progress)));
  if (auto* displayer = GetComponent<ColorDisplayer>()) displayer->SetColor(colorFrom + (colorTo - colorFrom) * t);
}

void GradientProgressBar::UpdateProgressDisplay(float progress) {
  if (!colorDisplayer) {
    colorDisplayer = GetComponent<ColorDisplayer>();
    if (!colorDisplayer) colorDisplayer = gameObject()->AddComponent<GenericColorDisplayer>();
  }
  colorDisplayer->SetColor(progressColor.Evaluate(engine::Mathf::Clamp01(progress)) * colorMultiplier);
  // A hidden bar comes back through either setter: TweenProgressTo jumps while inactive, and a
  // value above 0 reactivates the object.
  if (inactiveOnEmptyProgress) gameObject()->SetActive(progress > 0);
}

void MaterialFloatPropertyProgressBar::UpdateProgressDisplay(float progress) {
  auto* renderer = GetComponent<engine::Renderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (material)
    material->SetFloat(propertyName, emptyValue + engine::Mathf::Clamp01(progress) * (fullValue - emptyValue));
}

void MoveProgressBar::UpdateProgressDisplay(float progress) {
  transform()->SetLocalPosition(Lerp(posEmpty, posFull, engine::Mathf::Clamp01(progress)));
}

void MoveProgressBar::Reset() { posEmpty = posFull = transform()->localPosition(); }
void MoveProgressBar::SetCurrentLocalPositionAsEmpty() { posEmpty = transform()->localPosition(); }
void MoveProgressBar::SetCurrentLocalPositionAsFull() { posFull = transform()->localPosition(); }

void RotationProgressBar::UpdateProgressDisplay(float progress) {
  // Each angle is interpolated on its own, not along the shortest turn: 0 to 270 passes 135 at
  // half.
  transform()->SetLocalEulerAngles(Lerp(emptyEulerAngles, fullEulerAngles, engine::Mathf::Clamp01(progress)));
}

void CompositeProgressBar::UpdateProgressDisplay(float progress) {
  for (const auto& child : childProgressBars) {
    if (!child) {
      engine::Log::Warning("A child progress bar is missing.", this);
      continue;
    }
    // Setting the child's progress, not only its display, also stores the value and stops a tween
    // of its own.
    child->SetCurrentProgress(progress);
  }
}

void CompositeProgressBar::Reset() {
  if (!childProgressBars.empty()) return;
  for (ProgressBar* bar : gameObject()->GetComponentsInChildren<ProgressBar>(true))
    if (bar != this) childProgressBars.emplace_back(bar);
}

void ProgressBarEventTrigger::Awake() {
  if (!progressBar) return;
  progressBar->TweenStarted.Add(this, &ProgressBarEventTrigger::HandleStarted);
  progressBar->TweenCompleted.Add(this, &ProgressBarEventTrigger::HandleCompleted);
}

// Removes what Awake added, so progressBar must stay the same bar between the two calls.
void ProgressBarEventTrigger::OnDestroy() {
  if (!progressBar) return;
  progressBar->TweenStarted.Remove(this, &ProgressBarEventTrigger::HandleStarted);
  progressBar->TweenCompleted.Remove(this, &ProgressBarEventTrigger::HandleCompleted);
}

}  // namespace wx

/*
 * Replaces the clip an animator plays for sourceAnimationName, using an override controller laid
 * over the animator's own. OverrideAnimation gets that controller from WrapController, reads its
 * clip pairs, changes one and applies them all. OverrideAnimationByClipIndex picks a clip from the
 * list and goes the same way.
 */
#include "presentation/animation_runtime_overrider.h"

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

engine::AnimatorOverrideController* AnimationRuntimeOverrider::WrapController(
    engine::Animator& animator, engine::Ref<engine::AnimatorOverrideController>& kept) {
  // Reused only while the animator still runs on it; wrapping on every call would stack one
  // override on another. If a different controller has been set since, a new wrapper is made
  // around that one.
  if (kept && animator.runtimeAnimatorController() == kept.get()) return kept.get();
  kept = animator.world().resources().Create<engine::AnimatorOverrideController>(animator.name() + " overrides",
                                                                                 animator.runtimeAnimatorController());
  animator.SetRuntimeAnimatorController(kept.get());
  return kept.get();
}

void AnimationRuntimeOverrider::OverrideAnimation(engine::AnimationClip* animationClip) {
  engine::Animator* target = animator.get();
  if (!target) {
    engine::Log::Warning("Animator not Assign to AnimationRuntimeOverrider", this);
    return;
  }
  // Only layer 0 is asked, and outside Idle the request is dropped, not postponed.
  if (overrideOnlyInIdleState && !target->GetCurrentAnimatorStateInfo(0).IsName("Idle")) return;
  engine::AnimatorOverrideController* controller = WrapController(*target, overrideController);
  clipOverrides = AnimationClipOverrides(controller->overridesCount());
  // Read back first, so that overrides already set for other clips are kept when the list is
  // applied.
  controller->GetOverrides(clipOverrides.pairs());
  clipOverrides.Set(sourceAnimationName, animationClip);
  controller->ApplyOverrides(clipOverrides.pairs());
}

void AnimationRuntimeOverrider::OverrideAnimationByClipIndex(int clipIndex) {
  // An index out of range or an empty slot leaves the animator as it is.
  if (!useOverrideClips || clipIndex < 0 || clipIndex >= static_cast<int>(OverrideAnimationClips.size())) return;
  if (engine::AnimationClip* clip = OverrideAnimationClips[static_cast<size_t>(clipIndex)].get())
    OverrideAnimation(clip);
}

}  // namespace wx

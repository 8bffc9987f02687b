#pragma once
// Plays another clip in place of one named clip of an animator's controller, at run time: the
// animator's controller is wrapped in an override controller once, and later overrides change
// that same wrapper.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/component.h"
#include "engine/object.h"
#include "presentation/customizable_animation.h"

namespace wx {

class AnimationRuntimeOverrider : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  // The name of the controller's clip to replace.
  std::string sourceAnimationName;
  AnimationClipOverrides clipOverrides;
  engine::Ref<engine::AnimatorOverrideController> overrideController;
  bool useOverrideClips = false;
  std::vector<engine::Ref<engine::AnimationClip>> OverrideAnimationClips;
  // Only while the animator's base layer is in "Idle".
  bool overrideOnlyInIdleState = true;

  // Warns "Animator not Assign to AnimationRuntimeOverrider" without an animator.
  void OverrideAnimation(engine::AnimationClip* animationClip);
  // The clip at that index of OverrideAnimationClips, when useOverrideClips is set and it is there.
  void OverrideAnimationByClipIndex(int clipIndex);

  // The override controller an animator plays through: the one it plays already when it is ours
  // (kept), else a new one wrapping its controller, made its controller.
  static engine::AnimatorOverrideController* WrapController(engine::Animator& animator,
                                                            engine::Ref<engine::AnimatorOverrideController>& kept);
};

}  // namespace wx

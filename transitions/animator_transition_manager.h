#pragma once
// Shows and hides through the object's animation state machine: layer 0 has an in state whose end
// is the shown pose and an out state whose end is the hidden pose, with transitions between them
// driven by the bool parameter "IsIn". A move completes when layer 0 has settled at the end of the
// target state.
#include "engine/animation/animator.h"
#include "transitions/transition_manager.h"

namespace wx {

class AnimatorTransitionManager : public TransitionManager {
 public:
  static constexpr int kInState = engine::Animator::StringToHash("Base.In");
  static constexpr int kOutState = engine::Animator::StringToHash("Base.Out");
  static constexpr int kIsInParameter = engine::Animator::StringToHash("IsIn");

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
  void DoTransitionOut(bool instant, StateTypes prevStateType) override;

 private:
  engine::Animator* Animation();
  // Completes a move whose target state has played to its end; keeps a settled pose.
  void FrameCheck();
  // Puts a settled manager's animation at the end of the state that matches it.
  void MatchSettledPose();
};

}  // namespace wx

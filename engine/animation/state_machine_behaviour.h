#pragma once
// A script on a state of an animation graph: told when the state is entered (as a transition into
// it begins, or as it is played), on every frame it plays, and when it is left (as the transition
// out of it ends). Each animator plays its own copy of the graph's behaviours, so a behaviour may
// keep state of its own. Its calls come after the frame's pose, with the events of the clips, so
// that it may change parameters of the animator.
#include <memory>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // The copy an animator plays.
  virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

// The usual Clone for a behaviour copied as it is.
template <class Derived>
class StateMachineBehaviourOf : public StateMachineBehaviour {
 public:
  std::unique_ptr<StateMachineBehaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

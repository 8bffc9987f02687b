#pragma once
// The random source of the visuals, one per world and apart from the world's own (which the
// match's rules draw from), so that a match plays the same with the visuals shown or not.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/random.h"

namespace wx {

engine::Random& VisualRandom();

// Lends the visuals' sequence to the world's random source for as long as it lives: what draws
// from the world's source meanwhile (the motion kit's spawner listeners and placers do) draws
// from the visuals' sequence, and the rules' sequence goes on afterwards where it stood.
class VisualRandomScope {
 public:
  VisualRandomScope();
  ~VisualRandomScope();
  VisualRandomScope(const VisualRandomScope&) = delete;
  VisualRandomScope& operator=(const VisualRandomScope&) = delete;

 private:
  engine::Random::State rules_;
};

// A state behaviour of the visuals whose draws on entering and in every frame of its state come
// from the visuals' sequence, so that the match's rules draw the same with or without it.
template <class Behaviour>
class VisualRandomStateBehaviour : public Behaviour {
 public:
  std::unique_ptr<engine::StateMachineBehaviour> Clone() const override {
    return std::make_unique<VisualRandomStateBehaviour>(*this);
  }
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override {
    VisualRandomScope scope;
    Behaviour::OnStateEnter(animator, info, layer);
  }
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override {
    VisualRandomScope scope;
    Behaviour::OnStateUpdate(animator, info, layer);
  }
};

}  // namespace wx

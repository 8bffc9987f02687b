#pragma once
// What can be shown and hidden, at once or animated.

namespace wx {

class ITransition {
 public:
  virtual ~ITransition() = default;
  virtual void TransitionIn() = 0;
  virtual void TransitionIn(bool instant) = 0;
  virtual void TransitionOut() = 0;
  virtual void TransitionOut(bool instant) = 0;
};

}  // namespace wx

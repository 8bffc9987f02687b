#pragma once
// Plays a transition manager in, out, in and then out after a pause, or instantly, and by default
// waits until a started move has finished. Subclasses say which manager: a field of their own, or
// one they find (the global screen transition).
#include <cstdint>

#include "engine/enum_names.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "transitions/transition_manager.h"

namespace wx {

class TransitionCommandBase : public RoutineCommandBehavior {
 public:
  enum class TransitionTypes : std::int32_t { In = 0, Out = 1, InAndOut = 2, InInstantly = 3, OutInstantly = 4 };
  ENGINE_ENUM_NAMES(TransitionTypes, "TransitionCommandBase.TransitionTypes", In, Out, InAndOut, InInstantly,
                    OutInstantly)

  TransitionTypes transitionType = TransitionTypes::In;
  // Seconds between the in and the out move of InAndOut.
  float inAndOutWaitTime = 3;
  // The pause of InAndOut counts real time.
  bool ignoreTimeScale = false;
  // Wait until a started move has finished.
  bool waitTransitionComplete = true;

  float InAndOutWaitTime() const { return inAndOutWaitTime; }
  // Values of 0 or less (and NaN) become 0.
  void SetInAndOutWaitTime(float seconds) { inAndOutWaitTime = seconds > 0 ? seconds : 0.f; }

  // The manager played; asked again at every use.
  virtual TransitionManager* Transition() const = 0;

 protected:
  TransitionCommandBase() = default;
  TransitionCommandBase(const TransitionCommandBase&) = default;

  engine::Routine RoutineCommand() override;

 private:
  // Starts the move and, when asked to, waits while the manager is in its moving state.
  engine::Routine Play(bool in);
  bool IsInState(TransitionManager::StateTypes state) const;
};

}  // namespace wx

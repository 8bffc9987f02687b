#pragma once
// Steps that the bodies of several commands share.
//
// The bodies wait frame by frame in loops rather than with WaitUntil or WaitWhile and a lambda:
// GCC 12 destroys a lambda that is a temporary of a co_await operand twice, which releases the
// handles it captures one time too many.
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/switches/switch_condition.h"

namespace wx::CommandSteps {

// The duration of the frame that has just run: real seconds when `ignoreTimeScale`, else scaled.
float FrameSeconds(bool ignoreTimeScale);

// Waits the seconds of real time (`ignoreTimeScale`) or of scaled time; no wait at all, not even
// a frame, for 0 seconds or less.
engine::Routine WaitSeconds(float seconds, bool ignoreTimeScale);

// Executes the command and waits frame by frame while it is executing. The test comes at once, so
// a command that ends within Execute, or refuses to run, costs no frame; a command destroyed
// meanwhile counts as ended.
engine::Routine ExecuteAndWait(engine::Ref<RoutineCommandBehavior> command);

// The condition components on the object, in component order.
std::vector<engine::Ref<SwitchCondition>> ConditionsOn(const engine::GameObject* object);

}  // namespace wx::CommandSteps

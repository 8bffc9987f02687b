#pragma once
// Something a creature does over time that others must wait for (today a spell cast), queued in
// the creature's action queue. Each action lives on a scene object of its own under the
// creature's object and destroys that object when its body has finished.
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/finders/component_getter.h"

namespace wx {

class Creature;

class CreatureAction : public RoutineCommandBehavior {
 public:
  // Copied from the queue on creation.
  bool logInfo = false;
  // Finds and caches the creature in the action object's parents.
  ComponentGetter<Creature> sourceGetter;
  // The creature the action is aimed at; set on creation.
  engine::Ref<Creature> Target;
  // Play without waits and presentation; copied from the queue when queued.
  bool Instant = false;

  // The creature in the parents: the one whose queue holds the action.
  Creature* Source();

  // The text of the action in log lines.
  virtual std::string ToString() const { return engine::Object::ToString(); }

 protected:
  CreatureAction() = default;

  // The run: warns of a missing target, waits a frame (unless instant), plays the body, then
  // destroys the action's object (at the end of the frame when instant, else 0.1 s later).
  engine::Routine RoutineCommand() override;
  // The action itself.
  virtual engine::Routine DoTheAction() = 0;
  // A stop before the end (a disable, or Stop) hands the action back to its queue.
  void OnStopped() override;
};

}  // namespace wx

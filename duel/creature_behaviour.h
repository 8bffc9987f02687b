#pragma once
// Who plays a creature's rounds: the base of the local player's, the computer's and the remote
// player's behaviours. It can be executed and stopped, and tells listeners when it starts and
// stops; the creature ends its round on the stop.
#include <functional>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

class Creature;
class ElementsBoard;

// Also the saved opponent type of the game context.
enum class CreatureBehaviourType { Ai = 0, LocalPlayer = 1, RemotePlayer = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(CreatureBehaviourType, "CreatureBehaviourType", Ai, LocalPlayer, RemotePlayer)

class CreatureBehaviour : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(CreatureBehaviour* behaviour)>;

  engine::Event<CreatureBehaviour*> Started;
  engine::Event<CreatureBehaviour*> Stopped;
  // Mirrors IsExecuting for presentation, when set.
  engine::Ref<BoolBehaviour> syncIsExecuting;
  bool isExecuting = false;

  // The creature in the behaviour's parents.
  Creature* Me();
  // Me's element board; none without a creature.
  ElementsBoard* Board();
  bool IsExecuting() const { return isExecuting; }

  virtual CreatureBehaviourType Type() const { return CreatureBehaviourType::Ai; }

  // Nothing when executing; else marks it executing, runs OnBehaviourStarted and raises Started.
  void Execute();
  // Nothing when not executing; else clears the mark, runs OnBehaviourStopped and raises Stopped.
  void Stop();

 protected:
  CreatureBehaviour() = default;
  // Also writes syncIsExecuting.
  void SetIsExecuting(bool value);
  virtual void OnBehaviourStarted() = 0;
  virtual void OnBehaviourStopped() = 0;

 private:
  ComponentGetter<Creature> creatureGetter_;
};

}  // namespace wx

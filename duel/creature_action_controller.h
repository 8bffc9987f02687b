#pragma once
// A creature's action queue: actions run strictly one after another, oldest first. It tells the
// creature when it has run dry, and carries the phase events of spell casts so that animation,
// sound and medals can follow a cast without knowing the action.
//
// An action that cannot run (its object inactive or the component disabled), or that is stopped
// before its end, is dropped with a warning and destroyed, and the next one starts: otherwise it
// would stay at the head and the queue, and with it the round, would never end.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

class Creature;
class CreatureAction;
class CreatureActionCastSpell;
class RoutineCommandBehavior;

class CreatureActionController {
 public:
  using BasicEventHandler = std::function<void(CreatureActionController* controller)>;
  using SpellActionEventHandler =
      std::function<void(CreatureActionController* controller, CreatureActionCastSpell* action)>;
  using SpellCastEventHandler =
      std::function<void(CreatureActionController* controller, CreatureActionCastSpell* action, int castCountNum)>;
  using ProjectileSpawnHandler =
      std::function<void(CreatureActionController* controller, engine::Transform* projectile)>;

  engine::Event<CreatureActionController*> AllActionsEnded;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*> SpellConjureStarted;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*> SpellConjureEnded;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*, int> SpellCastReady;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*, int> SpellCastStart;
  // The first cast, and every later one.
  engine::Event<CreatureActionController*, CreatureActionCastSpell*> SpellCast;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*> SpellContinuousCast;
  engine::Event<CreatureActionController*, CreatureActionCastSpell*> SpellCastEnd;
  engine::Event<CreatureActionController*, engine::Transform*> SpellProjectileSpawn;

  // Handed to each created action.
  bool logInfo = true;
  // The owner, parent of the action objects.
  engine::Ref<Creature> creature;
  // Oldest first.
  std::vector<engine::Ref<CreatureAction>> actions;

  explicit CreatureActionController(Creature* owner);
  CreatureActionController(const CreatureActionController&) = delete;
  CreatureActionController& operator=(const CreatureActionController&) = delete;

  // A new action on an object of its own, named after the type, under the owner at its origin.
  // Not queued: the caller fills it in and then calls AddAction.
  template <class T>
  T* CreateAction(Creature* target);
  // Takes the queue's Instant and starts the oldest when nothing is running.
  void AddAction(CreatureAction* action);
  void DoTheOldestAction();
  // The end of an action's run.
  void HandleActionEnded(RoutineCommandBehavior* source);
  // A stop of the running action before its end.
  void HandleActionStopped(CreatureAction* action);
  // Takes out every action that is not executing.
  void ClearActions();

  int ActionsCount() const { return static_cast<int>(actions.size()); }
  bool AllComplete() const { return actions.empty(); }
  bool IsDoingAction() const;
  CreatureAction* LastAction() const;
  bool Instant() const { return instant_; }
  void SetInstant(bool value) { instant_ = value; }

  // The phase events, raised by the cast action on its caster's queue.
  void OnConjureStarted(CreatureActionCastSpell* action) { SpellConjureStarted.Invoke(this, action); }
  void OnConjureEnded(CreatureActionCastSpell* action) { SpellConjureEnded.Invoke(this, action); }
  void OnSpellCastReady(CreatureActionCastSpell* action, int castCountNum) {
    SpellCastReady.Invoke(this, action, castCountNum);
  }
  void OnSpellCastStart(CreatureActionCastSpell* action, int castCountNum) {
    SpellCastStart.Invoke(this, action, castCountNum);
  }
  void OnSpellCast(CreatureActionCastSpell* action) { SpellCast.Invoke(this, action); }
  void OnSpellContinuousCast(CreatureActionCastSpell* action) { SpellContinuousCast.Invoke(this, action); }
  void OnSpellCastEnd(CreatureActionCastSpell* action) { SpellCastEnd.Invoke(this, action); }
  void OnSpellProjectileSpawn(engine::Transform* projectile) { SpellProjectileSpawn.Invoke(this, projectile); }

 private:
  engine::GameObject* OwnerObject() const;
  void PrepareAction(CreatureAction* action, Creature* target) const;
  void Subscribe(CreatureAction* action);
  void Unsubscribe(CreatureAction* action);
  bool Remove(CreatureAction* action);
  // Drops an action that will never end by itself, then goes on with the queue.
  void Drop(CreatureAction* action, const char* why);
  // The next action, or the news that all have ended.
  void Continue();

  bool instant_ = false;
  // The action this queue has started and not yet seen end.
  engine::Ref<CreatureAction> running_;
  std::vector<std::pair<engine::Ref<CreatureAction>, engine::HandlerId>> endHandlers_;
};

template <class T>
T* CreatureActionController::CreateAction(Creature* target) {
  engine::GameObject* owner = OwnerObject();
  engine::GameObject* actionObject =
      engine::World::Current().CreateGameObject(engine::detail::ShortTypeName(typeid(T)), owner);
  T* action = actionObject->AddComponent<T>();
  PrepareAction(action, target);
  return action;
}

}  // namespace wx

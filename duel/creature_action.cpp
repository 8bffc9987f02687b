/*
 * Plays an action's body between an optional one-frame pause and the destruction of its object,
 * and reports an early stop to the owning creature's queue.
 */
#include "duel/creature_action.h"

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
// How long a finished action's object stays.
constexpr float kDestroyDelay = 0.1f;
}  // namespace

engine::Routine CreatureAction::RoutineCommand() {
  const engine::Ref<CreatureAction> self(this);
  if (!Target) engine::Log::WarningFormat(this, "{0}.Target is null!", ToString());
  if (!Instant) {
    co_await engine::NextFrame();
    // The object may be destroyed while the routine is suspended, so members are read only after
    // self has been tested.
    if (!self) co_return;
  }
  co_await DoTheAction();
  if (!self) co_return;
  engine::Destroy(gameObject(), Instant ? 0.f : kDestroyDelay);
}

void CreatureAction::OnStopped() {
  if (Creature* source = Source()) source->ActionController().HandleActionStopped(this);
}

Creature* CreatureAction::Source() { return sourceGetter.GetComponentInParent(this); }

}  // namespace wx

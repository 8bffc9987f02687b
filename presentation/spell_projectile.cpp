/*
 * Flies its object from one transform to another over a set time, then raises the arrival events
 * and destroys it. Start launches Fly, which calls PlaceAt once a frame and finally Arrive, so
 * both ends must be set before Start.
 */
#include "presentation/spell_projectile.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "transitions/tweener.h"

namespace wx {

bool SpellProjectile::TargetIsInvincible() const {
  const CreatureStats* stats = targetCreature_ ? targetCreature_->Stats() : nullptr;
  return stats && stats->Invincible();
}

void SpellProjectile::Start() { StartRoutine(Fly()); }

void SpellProjectile::PlaceAt(float progress) {
  // If an end vanishes in flight the object stays where it is, but time runs on and it still
  // arrives.
  if (!source_ || !target_) return;
  const engine::Vector3 from = source_->position();
  transform()->SetPosition(from + (target_->position() - from) * std::clamp(progress, 0.0f, 1.0f));
}

engine::Routine SpellProjectile::Fly() {
  const engine::Ref<SpellProjectile> self(this);
  if (!source_ || !target_) {
    engine::Log::Warning("SpellProjectile has invalid params (Source, Target)!", this);
    co_return;
  }
  transform()->SetPosition(source_->position());
  transform()->LookAt(target_->position());
  if (movementType == MovementType::EaseFunction) {
    Tweener tween(0, 1, duration_, easeType);
    while (!tween.IsCompleted()) {
      co_await engine::NextFrame();
      if (!self) co_return;
      tween.SetTimeElapsed(tween.TimeElapsed() + world().time().deltaTime());
      PlaceAt(tween.IsCompleted() ? 1.0f : tween.Value());
    }
  } else if (movementType == MovementType::AnimationCurve) {
    float elapsed = 0;
    while (elapsed < duration_) {
      co_await engine::NextFrame();
      if (!self) co_return;
      elapsed += world().time().deltaTime();
      // SetDuration may have lowered the duration to 0 during the wait, hence the test before
      // dividing.
      const float t = duration_ > 0 ? std::clamp(elapsed / duration_, 0.0f, 1.0f) : 1.0f;
      PlaceAt(movementCurve.Evaluate(t));
    }
  }
  Arrive();
}

// Any listener may destroy this object, so the reference is tested after each event. The blocked
// event comes before onArrival, the invincible one after it.
void SpellProjectile::Arrive() {
  const engine::Ref<SpellProjectile> self(this);
  if (willBeBlocked) onBlockedWhenArrival.Invoke();
  if (!self) return;
  onArrival.Invoke(willBeBlocked);
  if (!self) return;
  if (TargetIsInvincible()) onArrivalToInvincibleTarget.Invoke();
  if (!self) return;
  engine::Destroy(gameObject(), delayToDestory);
}

void SpellProjectile::SetTargetCreature(Creature* value) { targetCreature_ = value; }

}  // namespace wx

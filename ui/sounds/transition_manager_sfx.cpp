/*
 * Plays sounds at the start and completion of a transition manager's in and out moves. Waking
 * picks the manager, the assigned one before the one on the same object, and subscribes to its
 * four events. A start sound may wait in a routine, at most one for each direction, while
 * completion sounds play at once. Instant moves make no sound.
 */
#include "ui/sounds/transition_manager_sfx.h"

#include "engine/world.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

void TransitionManagerSfx::Awake() {
  TransitionManager* manager = transition ? transition.get() : GetComponent<TransitionManager>();
  if (!manager) return;
  // Remembered because the assigned field may have changed by the time the listeners are removed.
  listened_ = manager;
  using T = TransitionManagerSfx;
  manager->TransitionInStarted.Add(this, &T::OnInStarted);
  manager->TransitionInCompleted.Add(this, &T::OnInCompleted);
  manager->TransitionOutStarted.Add(this, &T::OnOutStarted);
  manager->TransitionOutCompleted.Add(this, &T::OnOutCompleted);
}

void TransitionManagerSfx::OnDestroy() {
  if (!listened_) return;
  using T = TransitionManagerSfx;
  listened_->TransitionInStarted.Remove(this, &T::OnInStarted);
  listened_->TransitionInCompleted.Remove(this, &T::OnInCompleted);
  listened_->TransitionOutStarted.Remove(this, &T::OnOutStarted);
  listened_->TransitionOutCompleted.Remove(this, &T::OnOutCompleted);
}

void TransitionManagerSfx::Started(bool isIn, bool isInstant) {
  if (isInstant || !enabled()) return;
  const float delay = isIn ? inSoundDelay : outSoundDelay;
  if (delay <= 0) {
    PlayInterfaceSound(*this, isIn ? inSound : outSound);
    return;
  }
  engine::RoutineHandle& pending = isIn ? delayedIn_ : delayedOut_;
  // A new start in the same direction replaces the wait still running, so repeated starts do not
  // pile up sounds.
  if (pending.IsRunning()) world().routines().Stop(pending);
  // The wait runs on the manager, whose object is the one shown (this one may be off).
  TransitionManager* manager = listened_.get();
  // When the manager is gone or its object is inactive, this delayed sound is dropped and the
  // handle is left empty.
  pending = manager && manager->gameObject()->activeInHierarchy() ? manager->StartRoutine(PlayAfterDelay(this, isIn))
                                                                  : engine::RoutineHandle{};
}

engine::Routine TransitionManagerSfx::PlayAfterDelay(engine::Ref<TransitionManagerSfx> self, bool isIn) {
  float elapsed = 0;
  // The delay is read again each frame, so a change during the wait counts. With a delay of 0.5
  // and frames of 0.2 seconds, the sound plays after the third frame, at 0.6. The component may be
  // destroyed meanwhile, hence the checks on self.
  while (self && elapsed < (isIn ? self->inSoundDelay : self->outSoundDelay)) {
    co_await engine::NextFrame();
    if (!self) co_return;
    // The wait keeps the manager's time: if that ignores the time scale, the delay also runs while
    // the game is paused.
    const bool realTime = self->listened_ && self->listened_->ignoreTimeScale;
    const engine::Clock& clock = self->world().time();
    elapsed += realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  }
  if (self) PlayInterfaceSound(*self, isIn ? self->inSound : self->outSound);
}

void TransitionManagerSfx::OnInCompleted(TransitionManager*, bool isInstant, StateTypes prev) {
  // The state before must be the in move itself, so completion reached from another state is
  // silent.
  if (!isInstant && enabled() && prev == StateTypes::TransitionIn) PlayInterfaceSound(*this, inCompletedSound);
}

void TransitionManagerSfx::OnOutCompleted(TransitionManager*, bool isInstant, StateTypes prev) {
  if (!isInstant && enabled() && prev == StateTypes::TransitionOut) PlayInterfaceSound(*this, outCompletedSound);
}

}  // namespace wx

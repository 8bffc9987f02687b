/*
 * Plays the curve as a named routine that waits a frame, adds its delta time and stores the
 * curve's value for the elapsed fraction.
 */
#include "framework/values/curve_player.h"

#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

CurvePlayer::CurvePlayer() { RegisterMessage("Play", &CurvePlayer::Play); }

void CurvePlayer::OnEnable() {
  if (playOnAwake) Play();
}

void CurvePlayer::Play() {
  StopRoutine("Playback");
  StartRoutine("Playback", Playback(this));
}

engine::Routine CurvePlayer::Playback(engine::Ref<CurvePlayer> self) {
  float elapsed = 0;
  while (self && elapsed < self->time) {
    co_await engine::NextFrame();
    // The component may have been destroyed during the wait, so the reference is tested again
    // before use.
    if (!self) co_return;
    const engine::Clock& clock = self->world().time();
    elapsed += self->ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    const float t = self->time > 0 ? elapsed / self->time : 1.f;
    self->value_ = self->curve.Evaluate(engine::Mathf::Clamp01(t));
  }
}

}  // namespace wx

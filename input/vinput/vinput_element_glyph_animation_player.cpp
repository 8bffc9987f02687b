/*
 * Runs one coroutine that walks the element's animation frames and draws them through a displayer.
 * Play stops the running routine before it starts another, so two never draw at the same time.
 */
#include "input/vinput/vinput_element_glyph_animation_player.h"

#include <utility>

#include "engine/game_object.h"

namespace wx {

VinputElementGlyphAnimationPlayer::VinputElementGlyphAnimationPlayer() {
  RegisterMessage("SetVinputElement", &VinputElementGlyphAnimationPlayer::SetVinputElement);
}

void VinputElementGlyphAnimationPlayer::SetVinputElement(engine::Ref<VinputElementAsset> element) {
  // Setting the same element again leaves its animation running where it is.
  if (element == vinputElement) return;
  vinputElement = std::move(element);
  // While inactive only the reference is stored; OnEnable starts the animation later.
  if (!isActiveAndEnabled()) return;
  if (HasAnimationToPlay())
    Play();
  else
    Stop();
}

bool VinputElementGlyphAnimationPlayer::HasAnimationToPlay() const {
  return vinputElement && !vinputElement->glyphAnimationFrames.empty();
}

void VinputElementGlyphAnimationPlayer::Play() {
  Stop();
  routine_ = StartRoutine(Animate());
}

void VinputElementGlyphAnimationPlayer::Stop() {
  if (routine_.IsRunning()) StopRoutine(routine_);
  routine_ = {};
}

void VinputElementGlyphAnimationPlayer::OnEnable() {
  if (HasAnimationToPlay()) Play();
}

void VinputElementGlyphAnimationPlayer::OnDisable() { Stop(); }

SpriteDisplayer& VinputElementGlyphAnimationPlayer::Displayer() {
  if (!displayer_) displayer_.emplace(gameObject(), setImageOverrideSprite);
  return *displayer_;
}

engine::detail::TimedWait VinputElementGlyphAnimationPlayer::Wait(float seconds) const {
  return ignoreTimeScale ? engine::WaitForSecondsRealtime(seconds) : engine::WaitForSeconds(seconds);
}

engine::Routine VinputElementGlyphAnimationPlayer::Animate() {
  while (vinputElement) {
    // The plain glyph stays until the first frame's timeBefore has passed. With frames (0.5, A, 0)
    // and (0.5, B, 1), the glyph shows for 0.5 seconds, A for 0.5 and B for 1, then the glyph
    // returns.
    Displayer().SetSprite(vinputElement->glyphSprite.get());
    // The element may change under the routine only through SetVinputElement, which restarts it;
    // the frames are copied so that an edit of the asset meanwhile cannot invalidate the walk.
    const auto frames = vinputElement->glyphAnimationFrames;
    for (const VinputElementAsset::GlyphAnimationFrame& frame : frames) {
      if (frame.timeBefore > 0) co_await Wait(frame.timeBefore);
      Displayer().SetSprite(frame.sprite.get());
      if (frame.timeAfter > 0) co_await Wait(frame.timeAfter);
    }
    // Gives control back at least once per pass; with no frames or only zero waits the loop would
    // otherwise spin without end.
    co_await engine::NextFrame();
  }
}

}  // namespace wx

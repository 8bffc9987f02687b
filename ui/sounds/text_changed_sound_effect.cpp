/*
 * Plays a sound on text changes, with a minimum gap between sounds. A change that comes too soon
 * is dropped, not postponed, and does not restart the wait.
 */
#include "ui/sounds/text_changed_sound_effect.h"

#include "engine/world.h"
#include "media/audio/global_sound_player.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

void TextChangedSoundEffect::OnEnable() {
  if (TextDisplayer* displayer = GetComponent<TextDisplayer>())
    ListenWhileEnabled(displayer->TextChanged, this, &TextChangedSoundEffect::HandleTextChanged);
}

void TextChangedSoundEffect::HandleTextChanged(TextDisplayer*) {
  if (!textChangedSound) return;
  const float now = world().time().time();
  // With an interval of 0.3, changes at 1.0, 1.2 and 1.4 seconds sound at 1.0 and 1.4.
  if (now - lastSoundPlayTime <= minSoundPlayInterval) return;
  GlobalSoundPlayer::PlaySound(textChangedSound.get(), volume, 1);
  lastSoundPlayTime = now;
}

}  // namespace wx

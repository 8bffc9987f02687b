#include "ui/sounds/text_changed_sound_effect.h"

#include "engine/world.h"
#include "media/audio/global_sound_player.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

void TextChangedSoundEffect::OnEnable() {
  displayer_ = GetComponent<TextDisplayer>();
  if (displayer_) displayer_->TextChanged.Add(this, &TextChangedSoundEffect::HandleTextChanged);
}

void TextChangedSoundEffect::OnDisable() {
  if (displayer_) displayer_->TextChanged.Remove(this, &TextChangedSoundEffect::HandleTextChanged);
}

void TextChangedSoundEffect::HandleTextChanged(TextDisplayer*) {
  if (!textChangedSound) return;
  const float now = world().time().time();
  if (now - lastSoundPlayTime <= minSoundPlayInterval) return;
  GlobalSoundPlayer::PlaySound(textChangedSound.get(), volume, 1);
  lastSoundPlayTime = now;
}

}  // namespace wx

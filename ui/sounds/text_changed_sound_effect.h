#pragma once
// Plays a sound on the global sound channel whenever the text displayer on its object changes,
// at most once per minSoundPlayInterval seconds of game time.
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class TextDisplayer;

class TextChangedSoundEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioClip> textChangedSound;
  float volume = 1;
  float minSoundPlayInterval = 0.3f;
  // The game time of the last sound.
  float lastSoundPlayTime = 0;

  void OnEnable() override;

 private:
  void HandleTextChanged(TextDisplayer* displayer);
};

}  // namespace wx

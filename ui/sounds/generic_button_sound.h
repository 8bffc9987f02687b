#pragma once
// Plays the sounds of the button on its object: one when it is pressed, one when it is clicked.
#include "engine/component.h"
#include "media/audio/audio_clip_setting.h"

namespace wx {

class GenericButton;

class GenericButtonSound : public engine::Behaviour {
 public:
  AudioClipSetting press;
  AudioClipSetting click;

  // Listens to the button for the component's whole life.
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandlePressed(GenericButton* button);
  void HandleClicked(GenericButton* button);

  engine::Ref<GenericButton> button_;
};

}  // namespace wx

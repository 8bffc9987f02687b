#pragma once
// The component on an arena object: the environment hands it its music and ground colour.
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "media/audio/audio_clip_setting.h"
#include "media/audio/audio_clip_setting_player.h"

namespace wx {

class Env : public engine::Behaviour {
 public:
  engine::Ref<AudioClipSettingPlayer> bgmPlayer;
  engine::Ref<engine::Renderer> groundRenderer;

  // The music player, when set, plays this setting from now on.
  void SetBackgroundMusic(const AudioClipSetting& setting);
  // The ground's own material takes the colour in "_Color", or else in "_BaseColor".
  void SetGroundColor(engine::Color color);
};

}  // namespace wx

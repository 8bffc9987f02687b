#pragma once
// Asks the global music channel for a piece whenever it is enabled: its fields are the piece and
// the fades that reach it.
#include "engine/component.h"
#include "media/audio/global_music_player.h"

namespace wx {

class PlayGlobalMusic : public engine::Behaviour, public GlobalMusicPlayer::TransitionData {
 public:
  void OnEnable() override;
  // Fades the music out, only while the channel holds this component's clip.
  void Stop();
};

}  // namespace wx

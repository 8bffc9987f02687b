/*
 * Hands itself to the shared player as the transition's data.
 */
#include "media/audio/play_global_music.h"

namespace wx {

void PlayGlobalMusic::OnEnable() { GlobalMusicPlayer::Instance()->StartTransition(*this); }

void PlayGlobalMusic::Stop() {
  GlobalMusicPlayer* player = GlobalMusicPlayer::Instance();
  const engine::AudioSource* source = player->Audio();
  // Another piece may have taken over since then; it plays on.
  if (source && source->clip() == audioClip.get()) player->Stop(fadeOutTime, 0);
}

}  // namespace wx

#pragma once
// What the audio tests share: clips made on the spot, sources that do not play on their own, and
// the world's record of what sounded.
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "media/audio/audio_clip_setting_asset.h"

namespace wx::testing {

class AudioTest : public engine::testing::EngineTest {
 protected:
  engine::AudioClip* Clip(const char* name, float length = 1) {
    return world().resources().Create<engine::AudioClip>(name, length);
  }
  AudioClipSettingAsset* SettingAsset(std::vector<engine::AudioClip*> clips) {
    auto* asset = world().resources().Create<AudioClipSettingAsset>("setting");
    for (engine::AudioClip* clip : clips) asset->audioClips.emplace_back(clip);
    return asset;
  }
  engine::AudioSource* Source(const char* name = "speaker", engine::GameObject* parent = nullptr) {
    auto* source = Make(name, parent)->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
  }
  const std::vector<engine::AudioPlay>& plays() { return engine::AudioOutput::Current().plays(); }
};

}  // namespace wx::testing

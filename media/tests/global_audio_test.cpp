/*
 * Tests two audio channels, one for sounds and one for music, which are made on first use, take
 * their source values from a settings asset and outlive scene loads. The asset exists only where a
 * test creates it, so its absence can be tested as well, and it has to be in place before the
 * first use of a channel that should follow it. Sounds go out as one-shots or on a temporary
 * child, while music goes through timed transitions on a single source. The tests advance time in
 * fixed frames and compare the source's state and the list of recorded plays with worked values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "media/audio/audio_clip_setting.h"
#include "media/audio/global_audio_player_settings.h"
#include "media/audio/global_music_player.h"
#include "media/audio/global_sound_player.h"
#include "media/audio/play_global_music.h"
#include "media/tests/audio_test_support.h"

namespace wx {
namespace {

using engine::LogType;

// The warning is compared word for word, so a change to the text in the player has to be repeated
// here.
constexpr const char* kNoSettings =
    "Failed to load GlobalAudioPlayerSettings in Resources path: global_audio_player_settings";

class GlobalAudioTest : public testing::AudioTest {
 protected:
  GlobalAudioTest() {
    world().scenes().Register("Duel", [] {});
  }
  void LoadScene() { ASSERT_TRUE(world().scenes().LoadScene("Duel").ok()); }
  // Creates the asset at the path the players load from, so a later lookup finds it without being
  // handed the pointer.
  GlobalAudioPlayerSettings* Settings() {
    return world().resources().CreateAt<GlobalAudioPlayerSettings>(
        std::string(GlobalAudioPlayerSettings::ResourcesPath));
  }
  // Asking for the source creates the music channel if there is none yet.
  engine::AudioSource* Music() { return GlobalMusicPlayer::Instance()->Audio(); }
};

TEST_F(GlobalAudioTest, TheSoundChannelIsMadeOnceFromTheSettingsAndSurvivesSceneLoads) {
  GlobalAudioPlayerSettings* settings = Settings();
  auto* mixer = world().resources().Create<engine::AudioMixer>("mixer");
  // The entry at index 1 of the default list is the sound channel's, as the checks on the channel
  // show. It is changed before the channel exists because its values are applied when the channel
  // is made.
  settings->settings[1].priority = 3;
  settings->settings[1].output = mixer->AddGroup("Sound Effects");

  // A Ref would read as empty if the scene load destroyed the channel, so the comparison after the
  // load also proves that this is still the same object.
  engine::Ref<engine::AudioSource> channel = GlobalSoundPlayer::Audio();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->gameObject()->name(), "Global Audio Player: Sound");
  EXPECT_EQ(channel->priority(), 3);
  EXPECT_EQ(channel->outputAudioMixerGroup(), mixer->FindGroup("Sound Effects"));
  EXPECT_FALSE(channel->playOnAwake());
  EXPECT_FLOAT_EQ(channel->spatialBlend(), 0);
  EXPECT_TRUE(channel->bypassReverbZones());
  EXPECT_FLOAT_EQ(channel->reverbZoneMix(), 0);
  LoadScene();
  EXPECT_EQ(GlobalSoundPlayer::Audio(), channel.get());

  engine::DestroyImmediate(channel->gameObject());
  EXPECT_NE(GlobalSoundPlayer::Audio(), nullptr) << "a destroyed channel is made again";
  EXPECT_TRUE(logs().Texts(LogType::Warning).empty());
}

TEST_F(GlobalAudioTest, WithoutTheSettingsTheChannelsKeepTheSourceDefaultsAndEachUseLooksAgain) {
  EXPECT_EQ(GlobalSoundPlayer::Audio()->priority(), 128);
  EXPECT_EQ(Music()->priority(), 128);
  // One warning comes from each channel, made without its settings. The failed lookup isn't
  // remembered: Instance finds the asset once it has been created below.
  EXPECT_EQ(logs().Texts(LogType::Warning), (std::vector<std::string>{kNoSettings, kNoSettings}));

  GlobalAudioPlayerSettings* settings = Settings();
  settings->settings = {GlobalAudioPlayerSettings::AudioPlayerSetting("Music")};
  settings->settings[0].priority = 0;
  // An unknown name yields an entry with that name and the default priority of 128, returned
  // without entering the list.
  const auto other = settings->GetSetting("Ambience");
  EXPECT_EQ(other.name, "Ambience");
  EXPECT_EQ(other.priority, 128);
  EXPECT_EQ(settings->settings.size(), 1u) << "an unknown name is not added";
  EXPECT_EQ(GlobalAudioPlayerSettings::Instance(), settings);
}

TEST_F(GlobalAudioTest, PlaySoundPlaysOneShotsOnTheChannelAndOtherPitchesOnATemporaryChild) {
  Settings();
  // PlaySound also accepts a clip setting, so a bare nullptr would be ambiguous; the cast picks
  // the clip overload.
  GlobalSoundPlayer::PlaySound(static_cast<engine::AudioClip*>(nullptr));
  EXPECT_EQ(world().Find("Global Audio Player: Sound"), nullptr) << "no clip, no channel";

  engine::AudioClip* chime = Clip("chime", 1);
  GlobalSoundPlayer::PlaySound(chime, 0.5f);
  engine::AudioSource* channel = GlobalSoundPlayer::Audio();
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].source, channel);
  EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);

  // A pitch other than the channel's goes to a child source, so the channel itself keeps its pitch
  // for other sounds.
  GlobalSoundPlayer::PlaySound(chime, 1, 1.5f);
  ASSERT_EQ(channel->transform()->childCount(), 1);
  engine::Ref<engine::GameObject> temp = channel->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(plays().back().objectName, "temp audio");
  EXPECT_FLOAT_EQ(plays().back().pitch, 1.5f);
  LoadScene();
  EXPECT_TRUE(temp) << "it goes with the channel through scene loads";
  // At pitch 1.5 the one-second clip lasts about 0.67 s, so the child is gone before this second
  // is over.
  RunFor(1, 0.25f);
  EXPECT_FALSE(temp);
}

TEST_F(GlobalAudioTest, PlaySoundOfASettingMakesTheChannelEvenWhenTheSettingRefuses) {
  Settings();
  AudioClipSettingAsset* asset = SettingAsset({Clip("roar")});
  asset->limiterEnabled = true;
  // A limit of zero instances refuses every play, which separates making the channel from playing
  // on it.
  asset->limiter.maxInstanceCount = 0;
  AudioClipSetting refused(asset);
  GlobalSoundPlayer::PlaySound(&refused, 1);
  EXPECT_NE(world().Find("Global Audio Player: Sound"), nullptr);
  EXPECT_TRUE(plays().empty());

  AudioClipSetting quiet(Clip("hum"), 0.5f, 1);
  GlobalSoundPlayer::PlaySound(&quiet, 0.5f);
  ASSERT_EQ(plays().size(), 1u);
  // The setting's own volume and the one passed in multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(plays()[0].volume, 0.25f);
}

TEST_F(GlobalAudioTest, TheMusicChannelStartsSilentAndSwitchesAtOnceWithoutFades) {
  Settings();
  GlobalMusicPlayer* player = GlobalMusicPlayer::Instance();
  engine::AudioSource* music = player->Audio();
  EXPECT_EQ(music->gameObject()->name(), "Global Audio Player: Music");
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0);
  EXPECT_EQ(music->clip(), nullptr);
  EXPECT_EQ(GlobalMusicPlayer::Instance(), player);

  engine::AudioClip* menu = Clip("menu", 60);
  // After the volume come the fade-in time, the fade-out time, the fade-in delay and the fade-out
  // delay. With zeros for all four, clip and volume apply within the call, before any frame has
  // run.
  player->TransitTo(menu, false, 0.7f, 0, 0, 0, 0);
  EXPECT_EQ(music->clip(), menu);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);

  player->SetMute(true);
  EXPECT_TRUE(player->Mute());
  LoadScene();
  EXPECT_EQ(GlobalMusicPlayer::Instance(), player);
}

TEST_F(GlobalAudioTest, TheMusicChannelCrossFadesOutTheOldPieceThenInTheNewOne) {
  Settings();
  GlobalMusicPlayer* player = GlobalMusicPlayer::Instance();
  engine::AudioSource* music = player->Audio();
  engine::AudioClip* home = Clip("home", 60);
  engine::AudioClip* duel = Clip("duel", 60);
  player->TransitTo(home, true, 1, 0, 0, 0, 0);

  player->TransitTo(duel, true, 0.8f, 0.5f, 0.5f, 0, 0);
  // Out on easeOutQuad, then in on easeInQuad, one step per frame from the frame after.
  const std::vector<float> volumes = {0.5625f, 0.25f, 0.0625f, 0, 0.05f, 0.2f, 0.45f, 0.8f};
  for (size_t frame = 0; frame < volumes.size(); ++frame) {
    // The clip is checked before the tick, so frame 4 sees what the fourth tick left: the switch
    // happens in the very frame that reaches silence, at 4 * 0.125 = 0.5 s.
    EXPECT_EQ(music->clip(), frame < 4 ? home : duel) << frame;
    Tick(0.125f);
    EXPECT_FLOAT_EQ(music->volume(), volumes[frame]) << frame;
  }
  EXPECT_TRUE(music->isPlaying());
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[1].clip, duel);
  EXPECT_DOUBLE_EQ(plays()[1].time, 0.5) << "the new piece starts once the old one is silent";

  // The same piece again only moves the volume, from where it is, without a restart.
  player->TransitTo(duel, true, 0.4f, 0.25f, 0.25f, 0, 0);
  RunFor(0.25f, 0.125f);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_EQ(plays().size(), 2u);
}

TEST_F(GlobalAudioTest, StopFadesOutAndLeavesTheChannelWithoutAClip) {
  Settings();
  GlobalMusicPlayer* player = GlobalMusicPlayer::Instance();
  engine::AudioSource* music = player->Audio();
  player->TransitTo(Clip("home", 60), true, 1, 0, 0, 0, 0);

  // The fade-out lasts 0.5 s after a delay of 0.25 s. The first run uses up just the delay, so the
  // volume hasn't moved yet.
  player->Stop(0.5f, 0.25f);
  RunFor(0.25f, 0.125f);
  EXPECT_FLOAT_EQ(music->volume(), 1) << "the fade-out delay";
  world().time().SetTimeScale(0);
  RunFor(1, 0.125f);
  EXPECT_FLOAT_EQ(music->volume(), 1) << "fades halt while game time stands";
  world().time().SetTimeScale(1);
  RunFor(0.5f, 0.125f);
  EXPECT_FLOAT_EQ(music->volume(), 0);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->clip(), nullptr);

  // Nothing to fade out: the fade-out delay is skipped and the piece comes in at once.
  engine::AudioClip* next = Clip("next", 60);
  // Here 0.25 is the fade-in time, 0.5 the fade-out time and 2 the fade-out delay. Full volume
  // after 0.25 s shows that neither of the last two was waited for.
  player->TransitTo(next, true, 1, 0.25f, 0.5f, 0, 2);
  EXPECT_EQ(music->clip(), next);
  EXPECT_TRUE(music->isPlaying());
  RunFor(0.25f, 0.125f);
  EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(GlobalAudioTest, PlayGlobalMusicAsksForItsPieceWhenEnabledAndStopsOnlyItsOwnPiece) {
  Settings();
  engine::AudioClip* first = Clip("first", 60);
  engine::AudioClip* second = Clip("second", 60);
  auto* a = Make("a")->AddComponent<PlayGlobalMusic>();
  // The component is disabled before it gets its clip, because enabling it is what sends the
  // request.
  a->SetEnabled(false);
  a->audioClip = first;
  auto* b = Make("b")->AddComponent<PlayGlobalMusic>();
  b->SetEnabled(false);
  b->audioClip = second;
  b->volume = 0.5f;

  a->SetEnabled(true);
  b->SetEnabled(true);
  // The fade times are left at their defaults, so the runs here are simply long enough for a
  // transition to finish.
  RunFor(2, 0.125f);
  engine::AudioSource* music = Music();
  EXPECT_EQ(music->clip(), second) << "the later request replaces the earlier one";
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);

  // Stop compares the component's clip with the one on the channel, so a request that has been
  // replaced can't silence its successor.
  a->Stop();
  RunFor(1, 0.125f);
  EXPECT_EQ(music->clip(), second) << "another piece is playing";
  b->Stop();
  RunFor(1, 0.125f);
  EXPECT_EQ(music->clip(), nullptr);
}

}  // namespace
}  // namespace wx

/*
 * Checks the components that play sound over time: players of one setting, interval players,
 * faders and cross faders, along with the conversion of a volume progress to decibels. Each test
 * puts components on fresh objects, steps simulated time with Tick or RunFor, and then reads the
 * sources, the recorded plays and the logs. Many steps are 0.125 s, which a float holds exactly,
 * so the sums carry no rounding and moments can be compared exactly. The fade tests take steps of
 * 0.01 s and allow a tolerance instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/numbers/float_behaviour.h"
#include "media/audio/audio_clip_setting_player.h"
#include "media/audio/audio_cross_fader.h"
#include "media/audio/audio_fade_player.h"
#include "media/audio/global_audio_player_settings.h"
#include "media/audio/global_sound_player.h"
#include "media/audio/interval_audio_player.h"
#include "media/audio/logarithmic_volume_number.h"
#include "media/audio/set_audio_mixer_float.h"
#include "media/tests/audio_test_support.h"

namespace wx {
namespace {

using engine::LogType;

class AudioPlayersTest : public testing::AudioTest {
 protected:
  // The settings asset is put at the path its own class names, before a test body adds any player.
  AudioPlayersTest() {
    world().resources().CreateAt<GlobalAudioPlayerSettings>(std::string(GlobalAudioPlayerSettings::ResourcesPath));
  }
  // A player that does not play on its own, with a sound of its own.
  AudioClipSettingPlayer* Player(engine::GameObject* object, engine::AudioClip* clip, float volume = 1) {
    auto* player = object->AddComponent<AudioClipSettingPlayer>();
    player->playOnAwake = false;
    player->clipSetting = AudioClipSetting(clip, volume, 1);
    return player;
  }
};

// ---- AudioClipSettingPlayer -----------------------------------------------------------------

TEST_F(AudioPlayersTest, ASettingPlayerPlaysOnItsOwnSourceOrElseOneShotsOnTheGlobalChannel) {
  engine::AudioClip* bell = Clip("bell", 2);
  engine::AudioSource* own = Source("with source");
  AudioClipSettingPlayer* withSource = Player(own->gameObject(), bell, 0.5f);
  // The source gets the setting's volume times the scale: 0.5 x 0.5 = 0.25.
  withSource->SetVolumeScale(0.5f);
  withSource->Play();
  EXPECT_EQ(own->clip(), bell);
  EXPECT_TRUE(own->isPlaying());
  EXPECT_FLOAT_EQ(own->volume(), 0.25f);
  // Scales are held between 0 and 1, so this counts as 1 and the volume becomes 0.5 x 1.
  withSource->SetVolumeScale(1.5f);
  EXPECT_FLOAT_EQ(withSource->VolumeScale(), 1);
  EXPECT_FLOAT_EQ(own->volume(), 0.5f) << "a playing source takes the new scale at once";
  withSource->Pause();
  EXPECT_FALSE(own->isPlaying());
  withSource->PlayOneShot();
  EXPECT_EQ(plays().back().source, own);
  EXPECT_TRUE(plays().back().oneShot);

  // This object has no audio source, so even a plain Play has to come out as a one-shot on the
  // shared source.
  AudioClipSettingPlayer* without = Player(Make("without source"), bell, 0.5f);
  without->SetVolumeScale(-1);
  EXPECT_FLOAT_EQ(without->VolumeScale(), 0);
  without->SetVolumeScale(0.5f);
  for (auto play : {&AudioClipSettingPlayer::Play, &AudioClipSettingPlayer::PlayOneShot}) {
    (without->*play)();
    EXPECT_EQ(plays().back().source, GlobalSoundPlayer::Audio());
    EXPECT_TRUE(plays().back().oneShot);
    EXPECT_FLOAT_EQ(plays().back().volume, 0.25f);
  }
  // With no source of its own, pausing and stopping must do nothing, and must not add a source
  // either.
  without->Pause();
  without->Stop();
  EXPECT_EQ(without->MyAudio(), nullptr);
}

TEST_F(AudioPlayersTest, ASettingPlayerPlaysWhenEnabledStopsWhenDisabledAndPlaysDelayed) {
  engine::AudioSource* source = Source();
  auto* player = source->gameObject()->AddComponent<AudioClipSettingPlayer>();
  // Switched off while it is set up, so that enabling it with its clip in place is what starts the
  // sound.
  player->SetEnabled(false);
  player->clipSetting = AudioClipSetting(Clip("loop", 10), 1, 1);
  player->stopOnDisable = true;
  player->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";
  player->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  player->SetEnabled(true);
  // Enabling has just started the sound again; it is stopped so that the delayed play can be seen.
  source->Stop();
  // Both plays stay pending, since the second call does not replace the first. One is due at 0.5 s
  // and the other at 1 s.
  player->PlayDelayed(0.5f);
  player->PlayDelayed(1);
  RunFor(0.5f, 0.125f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  // Cancels the play still due at 1 s; the run below goes well past that moment.
  player->StopDelayed();
  RunFor(1, 0.125f);
  EXPECT_FALSE(source->isPlaying()) << "the later delayed play was cancelled";
}

TEST_F(AudioPlayersTest, ANewAssetReplacesTheSoundOfAPlayingSource) {
  engine::AudioClip* calm = Clip("calm", 10);
  engine::AudioClip* storm = Clip("storm", 10);
  AudioClipSettingAsset* calmAsset = SettingAsset({calm});
  AudioClipSettingAsset* stormAsset = SettingAsset({storm});
  engine::AudioSource* source = Source();
  auto* player = source->gameObject()->AddComponent<AudioClipSettingPlayer>();
  player->playOnAwake = false;
  // The player starts without any setting, so SetAsset has to create one to hold the asset.
  player->clipSetting.reset();
  EXPECT_EQ(player->Asset(), nullptr);

  player->SetAsset(calmAsset);
  ASSERT_TRUE(player->clipSetting);
  EXPECT_EQ(player->Asset(), calmAsset);
  EXPECT_FALSE(source->isPlaying()) << "a source that was not playing stays silent";
  player->Play();
  player->SetAsset(calmAsset);
  EXPECT_EQ(plays().size(), 1u) << "the same asset again changes nothing";
  // A different asset on a playing source starts the new clip at once, which adds the second
  // recorded play.
  player->SetAsset(stormAsset);
  EXPECT_EQ(source->clip(), storm);
  EXPECT_EQ(plays().size(), 2u);
}

// ---- IntervalAudioPlayer --------------------------------------------------------------------

TEST_F(AudioPlayersTest, AnIntervalPlayerPlaysARandomCountOfTimesThenStops) {
  engine::AudioClip* drip = Clip("drip", 0.25f);
  engine::AudioSource* source = Source();
  auto* interval = source->gameObject()->AddComponent<IntervalAudioPlayer>();
  interval->clipSettings = {AudioClipSetting(drip, 1, 1)};
  // Gathers the number of plays of each run. If 3, 4 and 5 are equally likely, 20 runs miss one of
  // them about once in a thousand times.
  std::set<size_t> counts;
  for (int run = 0; run < 20; ++run) {
    // Cleared so that the count below belongs to this run alone.
    engine::AudioOutput::Current().ClearPlays();
    interval->Play();
    EXPECT_TRUE(interval->IsPlaying());
    // Long enough for the longest run to finish, which the check after it confirms.
    RunFor(10, 0.125f);
    EXPECT_FALSE(interval->IsPlaying());
    counts.insert(plays().size());
  }
  EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5}));
}

TEST_F(AudioPlayersTest, AnIntervalPlayerWaitsForThePlayToEndAndThenTheInterval) {
  engine::AudioSource* source = Source();
  auto* interval = source->gameObject()->AddComponent<IntervalAudioPlayer>();
  interval->clipSettings = {AudioClipSetting(Clip("bird", 1), 1, 1)};
  // A range with equal ends leaves nothing to chance, so the exact times can be foretold.
  interval->delayRange = RandomRangeFloat(0.5f, 0.5f);
  interval->intervalRange = RandomRangeFloat(0.25f, 0.25f);
  interval->countRange = RandomRangeInt(2, 2);
  interval->Play();
  RunFor(3, 0.125f);
  ASSERT_EQ(plays().size(), 2u);
  // The first play comes after the delay of 0.5 s. The clip lasts 1 s and the interval 0.25 s, so
  // the second comes at 1.75 s.
  EXPECT_DOUBLE_EQ(plays()[0].time, 0.5);
  // The clip ends at 1.5, then comes the interval.
  EXPECT_DOUBLE_EQ(plays()[1].time, 1.75);

  // One-shots do not wait for the source; a setting player on the object plays them.
  engine::AudioOutput::Current().ClearPlays();
  auto* player = source->gameObject()->AddComponent<AudioClipSettingPlayer>();
  player->playOnAwake = false;
  interval->playMode = IntervalAudioPlayer::PlayMode::PlayOneShotAfterInterval;
  interval->delayRange = RandomRangeFloat(0, 0);
  interval->Play();
  RunFor(3, 0.125f);
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_TRUE(plays()[0].oneShot);
  // The plays are 0.25 s apart although the clip lasts 1 s, so only the interval counts in this
  // mode.
  EXPECT_NEAR(plays()[1].time - plays()[0].time, 0.25, 1e-6);
  EXPECT_EQ(player->clipSetting->defaultClip, plays()[1].clip) << "the player keeps the last pick";
}

TEST_F(AudioPlayersTest, AnIntervalPlayerWithoutSettingsRunsSilentlyAndRefusesALoopingSource) {
  engine::AudioSource* source = Source();
  // Set before the player is added, because adding it is what switches the loop off and logs the
  // warning. A looping source would not come to an end for the player to wait for.
  source->SetLoop(true);
  auto* interval = source->gameObject()->AddComponent<IntervalAudioPlayer>();
  EXPECT_FALSE(source->loop());
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"IntervalAudioPlayer cannot use on loop AudioSource. Set loop to false."});

  // With no settings there is nothing to pick, but the run must still come to its end.
  interval->clipSettings.clear();
  interval->Play();
  RunFor(10, 0.125f);
  EXPECT_FALSE(interval->IsPlaying()) << "the waits and counts run all the same";
  EXPECT_TRUE(plays().empty());

  interval->limitCount = false;
  interval->Play();
  RunFor(10, 0.125f);
  EXPECT_TRUE(interval->IsPlaying()) << "without a count it runs until stopped";
  // Disabling counts as stopping, even for a run without a count.
  interval->SetEnabled(false);
  EXPECT_FALSE(interval->IsPlaying());
}

TEST_F(AudioPlayersTest, SetAudioAssetAtGrowsTheListUpToTheIndex) {
  auto* interval = Make("ambience")->AddComponent<IntervalAudioPlayer>();
  AudioClipSettingAsset* asset = SettingAsset({});
  // A negative index does not fail; the list ends up with one entry.
  interval->SetAudioAssetAt(asset, -1);
  EXPECT_EQ(interval->clipSettings.size(), 1u);
  // Index 3 needs four entries. The ones filled in between hold no asset, as the check on entry 1
  // shows.
  interval->SetAudioAssetAt(asset, 3);
  ASSERT_EQ(interval->clipSettings.size(), 4u);
  EXPECT_EQ(interval->clipSettings[3].Asset(), asset);
  EXPECT_EQ(interval->clipSettings[1].Asset(), nullptr);
  interval->SetAudioAssetAt1(asset);
  EXPECT_EQ(interval->clipSettings[1].Asset(), asset);

  // An index this large is refused with a warning instead of growing the list to two billion
  // entries.
  interval->SetAudioAssetAt(asset, 2000000000);
  EXPECT_EQ(interval->clipSettings.size(), 4u);
  EXPECT_EQ(
      logs().Texts(LogType::Warning),
      std::vector<std::string>{"SetAudioAssetAt: index 2000000000 is beyond the 1024 settings a player may hold."});
}

// ---- AudioFadePlayer ------------------------------------------------------------------------

class AudioFadePlayerTest : public AudioPlayersTest {
 protected:
  // The source comes first and the fader joins it on the same object, so the fader works on the
  // source the tests watch.
  void SetUp() override {
    source = Source();
    fader = source->gameObject()->AddComponent<AudioFadePlayer>();
  }
  // Seconds until the source's volume reaches `volume` (or the time runs out).
  float TimeUntilVolume(float volume, float limit = 20) {
    float elapsed = 0;
    // The comparison is exact, so a fade has to land on its target and not just come near it. The
    // limit ends the wait if it never does, and the result is good to about one step of 0.01 s.
    while (source->volume() != volume && elapsed < limit) {
      Tick(0.01f);
      elapsed += 0.01f;
    }
    return elapsed;
  }
  engine::AudioSource* source = nullptr;
  AudioFadePlayer* fader = nullptr;
};

TEST_F(AudioFadePlayerTest, AFullFadeInTakesAboutFiveSecondsFasterAtHigherVolumes) {
  // Adding the fader has already set the source to loop and silenced it.
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0);
  engine::AudioClip* wind = Clip("wind", 3);
  fader->SetClip(wind);
  fader->SetIsPlaying(true);
  // The volume v rises at 0.5 x (0.1 + 0.9 v) per second. From 0 to 1 that takes ln(10) / 0.45,
  // about 5.12 s.
  EXPECT_NEAR(TimeUntilVolume(1), 5.1f, 0.05f);
  EXPECT_EQ(source->clip(), wind);
  EXPECT_TRUE(source->isPlaying());
  // A speed below the minimum is raised to it, so a fade cannot run backwards.
  fader->SetFadeInSpeed(-1);
  EXPECT_FLOAT_EQ(fader->FadeInSpeed(), AudioFadePlayer::MinFadeSpeed);
}

TEST_F(AudioFadePlayerTest, ANewClipWaitsUntilTheOldOneHasFadedOut) {
  engine::AudioClip* day = Clip("day", 3);
  engine::AudioClip* night = Clip("night", 3);
  AudioClipSetting daySetting(day, 0.8f, 1);
  fader->FadeTo(&daySetting);
  fader->SetIsPlaying(true);
  // Brings the first clip to its full volume, so that the fade-out below starts from a known 0.8.
  TimeUntilVolume(0.8f);

  AudioClipSettingAsset* nightAsset = SettingAsset({night});
  nightAsset->SetVolume(0.5f);
  fader->FadeTo(nightAsset);
  Tick(0.1f);
  // Out at the fade-out speed, scaled at the present volume: 0.5 x (0.1 + 0.9 x 0.8) x 0.1.
  EXPECT_NEAR(source->volume(), 0.8f - 0.041f, 1e-5f);
  // The old clip stays on the source for the whole fade-out.
  EXPECT_EQ(source->clip(), day);
  TimeUntilVolume(0);
  // One more step after silence, by which the new clip must be on the source.
  Tick(0.01f);
  EXPECT_EQ(source->clip(), night);
  // From silence to 0.5 the bracket 0.1 + 0.9 v grows from 0.1 to 0.55, a ratio of 5.5, which
  // gives about 3.79 s.
  EXPECT_NEAR(TimeUntilVolume(0.5f), 3.79f, 0.05f) << "ln(5.5) / 0.45 at the default speeds";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFadePlayerTest, SwitchedOffItFadesToSilenceAndStopsTheSourceRightThen) {
  fader->SetClip(Clip("fire", 3));
  fader->SetIsPlaying(true);
  TimeUntilVolume(1);
  fader->SetIsPlaying(false);
  // The source has to keep playing as long as anything can be heard, and be stopped by the very
  // step that reaches 0.
  while (source->volume() > 0) {
    EXPECT_TRUE(source->isPlaying());
    Tick(0.01f);
  }
  EXPECT_FALSE(source->isPlaying());
  fader->Log();
  EXPECT_EQ(logs().Texts(LogType::Log), (std::vector<std::string>{"0.1, 0, 0.9", "1, 0.9, 0"}));
}

// ---- AudioCrossFader ------------------------------------------------------------------------

TEST_F(AudioPlayersTest, TheCrossFaderSharesTheVolumeBetweenItsSourcesThenSwapsThem) {
  auto* fader = Make("cross")->AddComponent<AudioCrossFader>();
  // The object was made without sources, so the fader brings both of its own.
  ASSERT_EQ(fader->GetComponents<engine::AudioSource>().size(), 2u);
  engine::AudioSource* first = fader->activeAudioSource.get();
  engine::AudioSource* second = fader->nextAudioSource.get();
  // Clips of 60 s outlast the test, so a source that falls silent was stopped and did not run out.
  engine::AudioClip* a = Clip("a", 60);
  engine::AudioClip* b = Clip("b", 60);
  fader->SetVolume(0.8f);
  fader->CrossFadeTo(a, 0);
  Tick(0.125f);
  EXPECT_EQ(fader->activeAudioSource, second) << "a fade time of 0 swaps at the first step";
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FLOAT_EQ(second->volume(), 0.8f);

  fader->CrossFadeTo(b, 0.5f);
  // The incoming clip counts as the current one as soon as the fade is asked for.
  EXPECT_EQ(fader->CurrentAudioClip(), b);
  // A quarter of the fade: the outgoing source has 0.8 x 0.75 = 0.6 and the incoming one 0.8 x
  // 0.25 = 0.2.
  Tick(0.125f);
  EXPECT_FLOAT_EQ(second->volume(), 0.6f);
  EXPECT_FLOAT_EQ(first->volume(), 0.2f);
  EXPECT_EQ(first->clip(), b);
  // Completes the 0.5 s. The sources change roles, and the old one is stopped and loses its clip.
  RunFor(0.375f, 0.125f);
  EXPECT_EQ(fader->activeAudioSource, first);
  EXPECT_FLOAT_EQ(first->volume(), 0.8f);
  EXPECT_EQ(second->clip(), nullptr);
  EXPECT_FALSE(second->isPlaying());

  fader->CrossFadeTo(b, 0.5f);
  Tick(0.125f);
  EXPECT_FLOAT_EQ(first->volume(), 0.8f) << "the active clip again changes nothing";

  fader->SetPitch(1.5f);
  // The pitch reaches the idle source too, so the next fade starts with the right one.
  EXPECT_FLOAT_EQ(second->pitch(), 1.5f);
  // Fading to no clip fades the active one out.
  fader->CrossFadeTo(nullptr, 0.25f);
  RunFor(0.5f, 0.125f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(fader->activeAudioSource->clip(), nullptr) << "it ends silent";
}

// ---- Levels ---------------------------------------------------------------------------------

TEST_F(AudioPlayersTest, AVolumeProgressBecomesAMixerLevelInDecibels) {
  struct Case {
    float progress;
    float decibels;
  };
  // Values outside 0 to 1 count as the nearest end, and a value that is not a number counts as
  // silence. Plain 20 x log10 would give -20 at 0.1, which the tolerance of 0.005 rules out; the
  // expected curve lies slightly above it.
  for (const Case c : {Case{-1, -80}, Case{0, -80}, Case{0.1f, -19.99f}, Case{0.5f, -6.02f}, Case{1, 0}, Case{2, 0},
                       Case{std::nanf(""), -80}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(LogarithmicVolumeNumber::VolumeProgressToMixerFloat(c.progress), c.decibels, 0.005f);
  }
}

TEST_F(AudioPlayersTest, TheLevelAnnouncesEachChangeOnceAndItsRangeIsFixed) {
  engine::GameObject* object = Make("volume");
  auto* level = object->AddComponent<LogarithmicVolumeNumber>();
  std::vector<float> changes;
  level->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { changes.push_back(amount); });
  level->SetVolumeProgress(0.0f);
  // The same progress again must not announce anything, so one change is recorded.
  level->SetVolumeProgress(0.0f);
  EXPECT_EQ(changes, std::vector<float>{-80});
  // Both calls are ignored: the range stays at -80 to 0 decibels.
  level->SetMaxValueAsFloat(10);
  level->SetMinValueAsFloat(-200);
  EXPECT_FLOAT_EQ(level->MaxValueAsFloat(), 0);
  EXPECT_FLOAT_EQ(level->MinValueAsFloat(), -80);

  auto* slider = object->AddComponent<FloatBehaviour>();
  slider->SetValueAsFloat(1);
  // The slider's 1 gives 0 decibels. The null call after it must leave that level alone.
  level->SetVolumeProgress(slider);
  level->SetVolumeProgress(static_cast<NumberBehaviour*>(nullptr));
  EXPECT_FLOAT_EQ(level->ValueAsFloat(), 0);

  // Bound to a mixer's exposed level.
  auto* mixer = world().resources().Create<engine::AudioMixer>("mixer");
  mixer->ExposeParameter("MasterVolume");
  auto* setter = object->AddComponent<SetAudioMixerFloat>();
  // Only the mixer is set, so the setter's own default has to name the parameter exposed above.
  setter->audioMixer = mixer;
  // Reads the level from the number itself and leaves the event's second argument unused.
  level->ValueAsFloatChanged.Add([&](NumberBehaviour* n, float) { setter->SetFloat(n->ValueAsFloat()); });
  level->SetVolumeProgress(0.5f);
  float decibels = 0;
  ASSERT_TRUE(mixer->GetFloat("MasterVolume", decibels));
  EXPECT_NEAR(decibels, -6.02f, 0.005f);
  // Without a mixer, setting a level has to return quietly; no result is checked.
  setter->audioMixer = nullptr;
  setter->SetFloat(-30);
}

}  // namespace
}  // namespace wx

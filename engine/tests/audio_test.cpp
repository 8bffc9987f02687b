/*
 * Drives audio sources through the fixture's world and reads back what was recorded, so nothing
 * has to be heard. A test creates clips and a source, sets the source up, plays it and then steps
 * the clock by fixed amounts. The list of plays held by the current AudioOutput shows what was
 * started and with which settings, while the source itself tells its position and whether it still
 * plays. The mixer test steps no time: it looks at groups, exposed parameters and the group noted
 * on a play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"

namespace engine {
namespace {

class AudioTest : public testing::EngineTest {
 protected:
  AudioClip* Clip(const char* name, float length) { return world().resources().Create<AudioClip>(name, length); }
  // Play-on-awake goes off as soon as the component exists, so the entries in plays() come from
  // the test's own calls and can be checked by index.
  AudioSource* Source(const char* name = "speaker") {
    auto* source = Make(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
  }
  const std::vector<AudioPlay>& plays() { return AudioOutput::Current().plays(); }
};

TEST_F(AudioTest, APlayIsRecordedAndItsPositionFollowsTheUnscaledClockAtThePitchsSpeed) {
  AudioClip* clip = Clip("bell", 1.0f);
  AudioSource* source = Source();
  source->SetClip(clip);
  source->SetVolume(0.5f);
  source->SetPitch(2);
  // One step of 0.25 s before the play makes its recorded start time differ from zero.
  RunFor(0.25f, 0.25f);
  world().time().SetTimeScale(0.5f);
  source->Play();

  ASSERT_EQ(plays().size(), 1u);
  const AudioPlay& play = plays()[0];
  EXPECT_EQ(play.source, source);
  EXPECT_EQ(play.objectName, "speaker");
  EXPECT_EQ(play.clip, clip);
  EXPECT_DOUBLE_EQ(play.time, 0.25);
  EXPECT_FLOAT_EQ(play.volume, 0.5f);
  EXPECT_FLOAT_EQ(play.pitch, 2);
  EXPECT_FALSE(play.oneShot);

  // A quarter second at pitch 2 moves the position by 0.5; a clock slowed by the 0.5 time scale
  // would give 0.25.
  Tick(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "the time scale does not slow sound";
  EXPECT_TRUE(source->isPlaying());
  // The position now reaches 1.0, exactly the clip's length, which already counts as the end and
  // puts it back to 0.
  Tick(0.25f);
  EXPECT_FALSE(source->isPlaying()) << "a clip that is not looped ends at its length";
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioTest, ALoopedClipWrapsAroundAndPauseHoldsItWhereItIs) {
  AudioSource* source = Source();
  source->SetClip(Clip("rain", 1.0f));
  source->SetLoop(true);
  source->Play();
  // Five steps make 1.25 s, and taking off the 1 s length leaves 0.25.
  RunFor(1.25f, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);

  source->Pause();
  Tick(0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  // The source has just been resumed, so only the listener can be holding it here.
  AudioListener::SetPause(true);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f) << "the listener's pause holds every source";
  AudioListener::SetPause(false);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioTest, AOneShotOverlaysTheClipAtTheScaledVolumeAndEndsAfterItsLength) {
  AudioClip* music = Clip("music", 10);
  AudioClip* click = Clip("click", 0.5f);
  AudioSource* source = Source();
  source->SetClip(music);
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(click, 0.5f);
  // A null clip leaves no record and no running one-shot, hence the two plays below.
  source->PlayOneShot(nullptr);

  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[1].clip, click);
  EXPECT_TRUE(plays()[1].oneShot);
  // The source's volume times the call's own scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(plays()[1].volume, 0.4f);
  EXPECT_EQ(source->clip(), music);
  EXPECT_EQ(source->oneShotCount(), 1);
  Tick(0.5f);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_TRUE(source->isPlaying());

  source->PlayOneShot(click);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0) << "stop ends the one-shots too";
}

TEST_F(AudioTest, ADisabledSourcePlaysNothingAndPlayOnAwakeStartsTheClipWhenEnabled) {
  AudioClip* clip = Clip("hum", 2);
  AudioSource* source = Source();
  source->SetClip(clip);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{"Can not play a disabled audio source"});

  source->SetPlayOnAwake(true);
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying()) << "disabling stops the sound";

  // A copy takes the settings and none of the sound.
  source->SetEnabled(true);
  // With play-on-awake left on, the copy could start by itself and hide whether playback had been
  // copied. The original has been playing since it was enabled again.
  source->SetPlayOnAwake(false);
  Tick(0.5f);
  AudioSource* copy = Instantiate(source);
  EXPECT_EQ(copy->clip(), clip);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_FLOAT_EQ(copy->time(), 0);
}

TEST_F(AudioTest, AnotherClipStopsAPlayingSourceAndSettingsStayInTheirRanges) {
  AudioSource* source = Source();
  source->SetClip(Clip("a", 5));
  source->Play();
  source->SetClip(Clip("b", 5));
  EXPECT_FALSE(source->isPlaying());

  // Out-of-range values are pulled to the nearest limit. NaN has no nearest limit, as it compares
  // false with both, and becomes 0.
  source->SetVolume(1.5f);
  source->SetPitch(-7);
  source->SetPriority(999);
  source->SetSpatialBlend(std::nanf(""));
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_FLOAT_EQ(source->pitch(), -3);
  EXPECT_EQ(source->priority(), 256);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 0);
  AudioListener::SetVolume(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, AMixerHasGroupsAndSetsOnlyItsExposedParameters) {
  auto* mixer = world().resources().Create<AudioMixer>("Main Mixer");
  AudioMixerGroup* music = mixer->AddGroup("Music");
  AudioMixerGroup* ui = mixer->AddGroup("UI", music);
  EXPECT_EQ(mixer->masterGroup()->name(), "Master");
  EXPECT_EQ(ui->parent(), music);
  EXPECT_EQ(music->parent(), mixer->masterGroup());
  EXPECT_EQ(mixer->FindGroup("UI"), ui);
  EXPECT_EQ(ui->audioMixer(), mixer);

  mixer->ExposeParameter("MasterVolume", -3);
  // The 42 shows that a failed GetFloat leaves its output argument untouched.
  float value = 42;
  EXPECT_FALSE(mixer->SetFloat("UiVolume", -10));
  EXPECT_FALSE(mixer->GetFloat("UiVolume", value));
  EXPECT_FLOAT_EQ(value, 42);
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -20));
  ASSERT_TRUE(mixer->GetFloat("MasterVolume", value));
  EXPECT_FLOAT_EQ(value, -20);
  // Clearing goes back to the value given when the parameter was exposed, -3, and not to 0.
  EXPECT_TRUE(mixer->ClearFloat("MasterVolume"));
  mixer->GetFloat("MasterVolume", value);
  EXPECT_FLOAT_EQ(value, -3);

  AudioSource* source = Source();
  source->SetOutputAudioMixerGroup(ui);
  source->SetClip(Clip("tick", 1));
  source->Play();
  EXPECT_EQ(plays().back().output, ui);
}

}  // namespace
}  // namespace engine

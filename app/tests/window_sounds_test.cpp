// The window's sounds: one of its own for each clip the game plays, at the play's loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/window/sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace window_sounds_test {

// A name joins this check by being added to the list; each sound is tested alone first, then
// against the others.
TEST(WindowSounds, EachElementAndCastHitAndHealSoundsShortAndDifferent) {
  const std::vector<std::string> names = {"element_select_metal",
                                          "element_select_wood",
                                          "element_select_water",
                                          "element_select_fire",
                                          "element_select_earth",
                                          "spell_cast",
                                          "spell_hit",
                                          "spell_heal",
                                          "button_click"};
  std::vector<std::vector<float>> sounds;
  for (const std::string& name : names) {
    sounds.push_back(SynthesizeClip(name));
    const std::vector<float>& sound = sounds.back();
    // Stops the test here, since front() below needs at least one sample.
    ASSERT_FALSE(sound.empty()) << name;
    // As many samples as the rate make one second, the longest a clip may last.
    EXPECT_LE(sound.size(), static_cast<size_t>(kSoundSampleRate)) << name;
    // The peak is taken over absolute values, so a negative swing counts too: above 0.05 to be
    // heard, at most 1 to stay in full scale.
    float loudest = 0;
    for (float sample : sound) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_GT(loudest, 0.05f) << name;
    EXPECT_LE(loudest, 1.f) << name;
    // No click at the start.
    EXPECT_LT(std::fabs(sound.front()), 0.01f) << name;
  }
  // Compares each pair once; vectors differ if their length or a single sample does, so only
  // identical sounds fail.
  for (size_t a = 0; a < sounds.size(); ++a)
    for (size_t b = a + 1; b < sounds.size(); ++b) EXPECT_NE(sounds[a], sounds[b]) << names[a] << " " << names[b];
}

class WindowSoundsTest : public engine::testing::EngineTest {};

TEST_F(WindowSoundsTest, APlaySoundsAtItsVolumeTheListenersAndItsMixerGroupsAndNotWhileMuted) {
  auto* mixer = world().resources().Create<engine::AudioMixer>("mixer");
  engine::AudioMixerGroup* sounds = mixer->AddGroup("Sounds");
  // In decibels: -20 is a factor of 10^(-20/20) = 0.1, the gain expected below for a play routed
  // to this group, while 0 leaves the master at 1.
  mixer->ExposeParameter("SoundsVolume", -20);
  mixer->ExposeParameter("MasterVolume", 0);
  struct Case {
    float volume;
    float listener;
    bool mute;
    engine::AudioMixerGroup* output;
    float gain;
  };
  // Volume and listener multiply (0.5 * 0.5 = 0.25), mute gives 0 whatever they are, and a play
  // without an output takes no group's gain.
  const Case cases[] = {
      {1, 1, false, nullptr, 1},   {0.5f, 0.5f, false, nullptr, 0.25f},    {1, 1, true, nullptr, 0},
      {1, 1, false, sounds, 0.1f}, {1, 0, false, mixer->masterGroup(), 0},
  };
  for (const Case& c : cases) {
    engine::AudioPlay play;
    play.volume = c.volume;
    play.mute = c.mute;
    play.output = c.output;
    EXPECT_NEAR(PlayGain(play, c.listener), c.gain, 1e-5f) << c.volume << " " << c.listener << " " << c.mute;
  }
}

TEST(WindowSounds, TheMixerAddsTheSoundsAtTheirGainAndPitchUntilTheyEnd) {
  auto ones = std::make_shared<const std::vector<float>>(100, 0.25f);
  SoundMixer mixer;
  mixer.Add(ones, 1, 1);
  mixer.Add(ones, 2, 2);  // twice as loud, through in half the time
  mixer.Add(ones, 0, 1);  // silent: not mixed at all
  // The silent one is not counted.
  EXPECT_EQ(mixer.playing(), 2);
  std::vector<float> out(60, 0.f);
  mixer.Mix(out.data(), 60);
  // Both sounds overlap: 0.25 * 1 + 0.25 * 2 = 0.75. At pitch 2 the second uses its 100 samples in
  // 50 frames, so frame 49 is its last.
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_FLOAT_EQ(out[49], 0.75f);
  EXPECT_FLOAT_EQ(out[50], 0.25f);
  EXPECT_EQ(mixer.playing(), 1);
  // Clears the first block, whose 0.25 at frame 40 could otherwise remain.
  std::fill(out.begin(), out.end(), 0.f);
  mixer.Mix(out.data(), 60);
  // The first sound has 100 - 60 = 40 samples left, so it fills frames 0 to 39 and then ends.
  EXPECT_FLOAT_EQ(out[39], 0.25f);
  EXPECT_FLOAT_EQ(out[40], 0);
  EXPECT_EQ(mixer.playing(), 0);
}

}  // namespace window_sounds_test
}  // namespace wx

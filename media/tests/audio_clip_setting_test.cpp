/*
 * Checks what happens when a clip setting is played on an audio source: whether the limiter lets
 * it through, which clip, volume and pitch arrive, and where a one-shot sounds. The tests build
 * clips, assets and sources with the fixture's helpers, play through the extension methods or ask
 * the limiter directly, and compare the recorded plays and logs. Simulated time moves by Tick. A
 * CheckCanPlay that succeeds is itself counted as a play, so asking twice is not neutral.
 */
#include "media/audio/audio_clip_setting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "media/audio/audio_source_extension_methods.h"
#include "media/tests/audio_test_support.h"

namespace wx {
namespace {

using engine::LogType;
namespace ext = AudioSourceExtensionMethods;

class AudioClipSettingTest : public testing::AudioTest {};

// The interval is left at its default, which the expected log text shows to be 0.1 s.
TEST_F(AudioClipSettingTest, TheLimiterRefusesAPlayInsideItsIntervalAndLeavesTheSourceAlone) {
  engine::AudioClip* hit = Clip("hit");
  AudioClipSettingAsset* asset = SettingAsset({hit});
  asset->limiterEnabled = true;
  asset->limiter.logInfo = true;
  AudioClipSetting setting(asset);
  engine::AudioSource* source = Source();

  ext::Play(source, &setting, 1);
  ASSERT_EQ(plays().size(), 1u);
  Tick(0.05f);
  // Cleared so that a play that got through would show by putting the clip back.
  source->SetClip(nullptr);
  ext::Play(source, &setting, 1);
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(source->clip(), nullptr) << "a refused play leaves the source untouched";
  EXPECT_EQ(logs().Texts(LogType::Log), std::vector<std::string>{"Can't play: interval 0.05 < 0.1 (min)"});

  // This reaches exactly 0.1 s, so the limit itself is allowed. The refused try at 0.05 s left no
  // entry, or the recorded times would hold three values.
  Tick(0.05f);
  ext::Play(source, &setting, 1);
  EXPECT_EQ(plays().size(), 2u) << "0.1 s after the last play it may sound again";
  EXPECT_EQ(asset->limiter.instancePlayTimes, (std::vector<float>{0.f, 0.1f}));
}

TEST_F(AudioClipSettingTest, TheLimiterCountsThePlaysOfEverySettingOnTheAssetWithinItsLifeTime) {
  AudioClipSettingAsset* asset = SettingAsset({Clip("step")});
  asset->limiterEnabled = true;
  asset->limiter.logInfo = true;
  // Without an interval, only the instance count can refuse a play at the same moment.
  asset->limiter.minInstanceInterval = 0;
  AudioClipSetting first(asset), second(asset);
  // Five rounds of two settings make ten plays, which fill the default maximum because the record
  // belongs to the shared asset.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(first.CheckCanPlay());
    EXPECT_TRUE(second.CheckCanPlay());
  }
  EXPECT_FALSE(first.CheckCanPlay()) << "the eleventh play within a second";
  EXPECT_EQ(logs().Texts(LogType::Log), std::vector<std::string>{"Can't play: playing instance count 10 > 10 (max)"});
  // All ten plays are now exactly as old as the life time and are dropped, so only the new one
  // remains in the record.
  Tick(1);
  EXPECT_TRUE(second.CheckCanPlay()) << "plays older than the life time are forgotten";
  EXPECT_EQ(asset->limiter.instancePlayTimes.size(), 1u);
}

TEST_F(AudioClipSettingTest, LimiterSettingsAtTheirEdges) {
  struct Case {
    const char* name;
    int maxInstanceCount;
    float lifeTime;
    float minInterval;
    std::vector<bool> allowedPlaysTenthOfASecondApart;
  };
  // In the last row the interval is cut to 0.15 s: the play at 0 passes, 0.1 is too early, 0.2
  // passes, and 0.3 is again only 0.1 after the last one. In the second row the interval is cut to
  // 0 in the same way.
  const std::vector<Case> cases = {
      {"no instance allowed", 0, 1, 0.1f, {false, false, false}},
      {"life time 0 forgets every play at once", 10, 0, 0.1f, {true, true, true}},
      {"an interval past the life time acts as the life time", 10, 0.15f, 1, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipLimiter limiter;
    limiter.maxInstanceCount = c.maxInstanceCount;
    limiter.SetInstanceLifeTime(c.lifeTime);
    limiter.minInstanceInterval = c.minInterval;
    std::vector<bool> allowed;
    for (size_t i = 0; i < c.allowedPlaysTenthOfASecondApart.size(); ++i) {
      allowed.push_back(limiter.CheckCanPlay());
      // Time also moves on between cases, but each case has a limiter of its own that starts
      // without plays.
      Tick(0.1f);
    }
    EXPECT_EQ(allowed, c.allowedPlaysTenthOfASecondApart);
  }
  AudioClipLimiter limiter;
  // A negative life time is held at 0.
  limiter.SetInstanceLifeTime(-2);
  EXPECT_FLOAT_EQ(limiter.InstanceLifeTime(), 0);
}

TEST_F(AudioClipSettingTest, AnAssetWithoutClipsSetsNoClipAndStillCountsThePlay) {
  AudioClipSettingAsset* asset = SettingAsset({});
  asset->limiterEnabled = true;
  AudioClipSetting setting(asset);
  engine::AudioSource* source = Source();
  // The source is already sounding, so the test can tell that an empty asset removes the old clip
  // and stops it, rather than leaving it alone.
  source->SetClip(Clip("old", 5));
  source->Play();

  ext::Play(source, &setting, 1);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(asset->limiter.instancePlayTimes.size(), 1u);
}

TEST_F(AudioClipSettingTest, PlayPutsTheSettingsClipVolumeAndPitchOnTheSource) {
  engine::AudioClip* own = Clip("own");
  engine::AudioClip* shared = Clip("shared");
  AudioClipSetting plain(own, 0.5f, 1.25f);
  engine::AudioSource* source = Source();
  // The setting's volume 0.5 times the scale 0.5 gives 0.25.
  ext::Play(source, &plain, 0.5f);
  EXPECT_EQ(source->clip(), own);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
  EXPECT_TRUE(source->isPlaying());

  // With an asset, its values hold and the setting's own are ignored.
  AudioClipSettingAsset* asset = SettingAsset({shared});
  // Both values lie outside the range. The volume counts as 1, so the scale 0.5 gives 0.5, and the
  // pitch ends at -3.
  asset->SetVolume(1.5f);
  asset->SetPitch(-4);
  plain.SetAsset(asset);
  ext::Play(source, &plain, 0.5f);
  EXPECT_EQ(source->clip(), shared);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), -3);
  EXPECT_TRUE(asset->ContainsClip(shared));
  EXPECT_FALSE(asset->ContainsClip(own));

  // A missing source or setting is passed over, so the count stays at the two plays above.
  ext::Play(nullptr, &plain, 1);
  ext::Play(source, nullptr, 1);
  EXPECT_EQ(plays().size(), 2u);
}

TEST_F(AudioClipSettingTest, TheDefaultClipAndEachBonusClipHaveTheSameChance) {
  engine::AudioClip* a = Clip("a");
  engine::AudioClip* b = Clip("b");
  // No default clip is set, so null is one of three equal candidates.
  AudioClipSetting setting;
  setting.bonusClips = {a, b};
  std::map<engine::AudioClip*, int> counts;
  bool changed = false;
  engine::AudioClip* last = setting.Clip();
  for (int i = 0; i < 3000; ++i) {
    engine::AudioClip* clip = setting.Clip();
    changed = changed || clip != last;
    last = clip;
    ++counts[clip];
  }
  EXPECT_TRUE(changed) << "every read draws anew";
  // For 3000 draws at one in three the standard deviation is about 26, so a margin of 100 is
  // nearly four of them.
  EXPECT_NEAR(counts[nullptr], 1000, 100) << "no default clip: no clip one time in three";
  EXPECT_NEAR(counts[a], 1000, 100);
  EXPECT_NEAR(counts[b], 1000, 100);
}

TEST_F(AudioClipSettingTest, AOneShotAtAPitchOtherThanOnePlaysOnATemporaryChildForTheClipsLength) {
  struct Case {
    float pitch;
    bool onTheSourceItself;
  };
  // The pitch 0.999 shows that even a small difference from 1 moves the sound to a child.
  for (const Case c : {Case{1.0f, true}, Case{0.999f, false}, Case{2.0f, false}}) {
    SCOPED_TRACE(c.pitch);
    engine::AudioClip* whoosh = Clip("whoosh", 0.5f);
    auto* group = world().resources().Create<engine::AudioMixer>("mixer")->AddGroup("Effects");
    engine::AudioSource* source = Source("caster");
    // Distinctive values, so that the checks on the temporary source can tell that each was
    // copied.
    source->transform()->SetPosition({3, 1, 0});
    source->SetPitch(0.75f);
    source->SetPriority(7);
    source->SetSpatialBlend(1);
    source->SetMute(true);
    source->SetOutputAudioMixerGroup(group);
    source->SetMaxDistance(40);
    AudioClipSetting setting(whoosh, 0.8f, c.pitch);
    // Plays add up over the loop's cases, so each case compares with its own starting count.
    const size_t before = plays().size();

    ext::PlayOneShot(source, &setting, 0.5f);
    ASSERT_EQ(plays().size(), before + 1);
    const engine::AudioPlay& play = plays().back();
    EXPECT_EQ(play.clip, whoosh);
    EXPECT_TRUE(play.oneShot);
    EXPECT_FLOAT_EQ(source->pitch(), 0.75f) << "the source's own pitch stays";
    if (c.onTheSourceItself) {
      EXPECT_EQ(play.source, source);
      EXPECT_FLOAT_EQ(play.volume, 0.4f * 1.0f) << "volume x scale x the source's volume (1)";
      EXPECT_EQ(source->transform()->childCount(), 0);
      continue;
    }
    ASSERT_EQ(source->transform()->childCount(), 1);
    engine::GameObject* temp = source->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(temp->name(), "temp audio");
    EXPECT_EQ(temp->transform()->position(), engine::Vector3(3, 1, 0));
    auto* tempSource = temp->GetComponent<engine::AudioSource>();
    EXPECT_EQ(play.source, tempSource);
    // Setting volume 0.8 times scale 0.5.
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_FLOAT_EQ(play.pitch, c.pitch);
    EXPECT_FALSE(tempSource->loop());
    EXPECT_EQ(tempSource->priority(), 7);
    EXPECT_FLOAT_EQ(tempSource->spatialBlend(), 1);
    EXPECT_TRUE(tempSource->mute());
    EXPECT_EQ(tempSource->outputAudioMixerGroup(), group);
    EXPECT_FLOAT_EQ(tempSource->maxDistance(), 40);

    // The reference turns empty when the object is destroyed. At pitch 2 the sound needs only 0.25
    // s, yet the child must still exist then and go at 0.5 s.
    engine::Ref<engine::GameObject> tempRef = temp;
    Tick(0.25f);
    EXPECT_TRUE(tempRef);
    Tick(0.25f);
    EXPECT_FALSE(tempRef) << "destroyed after the clip's own length, whatever the pitch";
  }
}

TEST_F(AudioClipSettingTest, AOneShotWithoutAClipOrARefusedSettingPlaysNothing) {
  engine::AudioSource* source = Source();
  AudioClipSetting empty;
  ext::PlayOneShot(source, &empty, 1);
  ext::PlayOneShot(source, nullptr, 1, 2);
  AudioClipSettingAsset* asset = SettingAsset({Clip("x")});
  asset->limiterEnabled = true;
  // A maximum of 0 refuses even the first play.
  asset->limiter.maxInstanceCount = 0;
  AudioClipSetting refused(asset);
  ext::PlayOneShot(source, &refused, 1);
  EXPECT_TRUE(plays().empty());
  // No temporary child may be left behind either.
  EXPECT_EQ(source->transform()->childCount(), 0);
}

}  // namespace
}  // namespace wx

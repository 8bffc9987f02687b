/*
 * Checks the limits on post-processing parameters and render texture sizes, and the times at which
 * a video player reports its start and its end. The player test gathers event texts in one list,
 * each stamped with the game time in tenths of a second, so a single comparison covers both order
 * and timing. Players made in the same test share that list, so it is cleared between runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/post_processing.h"
#include "engine/render/texture.h"
#include "engine/render/video_player.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

using PostProcessingTest = testing::EngineTest;

TEST_F(PostProcessingTest, AProfileHoldsOneOverrideOfEachKindWhoseParametersKeepTheirLimits) {
  auto* profile = world().resources().Create<VolumeProfile>();
  EXPECT_EQ(profile->TryGet<Bloom>(), nullptr);
  DepthOfField* dof = profile->Add<DepthOfField>(world());
  EXPECT_EQ(profile->Add<DepthOfField>(world()), dof);
  EXPECT_EQ(profile->TryGet<DepthOfField>(), dof);
  EXPECT_EQ(profile->components().size(), 1u);

  dof->gaussianEnd.SetValue(-3);
  EXPECT_EQ(dof->gaussianEnd.value, 0);
  dof->aperture.SetValue(100);
  EXPECT_EQ(dof->aperture.value, 32);
  // NaN compares false with any bound, so a clamp made of plain comparisons could let it through.
  // It has to come out as 0.
  dof->focusDistance.SetValue(std::nanf(""));
  EXPECT_EQ(dof->focusDistance.value, 0);

  // An override taken out of the profile is gone for everyone who held it.
  Destroy(dof);
  world().Tick(0.1f);
  EXPECT_EQ(profile->TryGet<DepthOfField>(), nullptr);
}

TEST_F(PostProcessingTest, ARenderTextureKeepsASizeAndDepthAndCanBeReleased) {
  // Width 0 is raised to 1 and depth 7 becomes 24, while the height stays as given.
  RenderTexture texture(0, 600, 7);
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.height(), 600);
  EXPECT_EQ(texture.depth(), 24);
  EXPECT_TRUE(texture.created());
  texture.Release();
  EXPECT_FALSE(texture.created());
}

class VideoPlayerTest : public testing::EngineTest {
 protected:
  VideoPlayer* MakePlayer(bool looping) {
    auto* player = Make("video")->AddComponent<VideoPlayer>();
    player->length = 1;
    player->isLooping = looping;
    player->started.Add([this](VideoPlayer*) { events.push_back("started at " + Now()); });
    player->loopPointReached.Add([this](VideoPlayer*) { events.push_back("end at " + Now()); });
    return player;
  }
  // Rounds halves away from zero: a frame at 0.25 s gives 2.5 and reads 3, and 1.25 s reads 13.
  std::string Now() { return std::to_string(static_cast<int>(std::lround(world().time().time() * 10))); }
  std::vector<std::string> events;
};

// Times in tenths of a second of game time.
TEST_F(VideoPlayerTest, PlayingStartsAtTheNextFrameAndTheEndIsToldOnTheGameClock) {
  VideoPlayer* once = MakePlayer(false);
  once->Play();
  world().RunFor(2.5f, 0.25f);
  EXPECT_THAT(events, ElementsAre("started at 3", "end at 13"));
  EXPECT_FALSE(once->isPlaying());

  events.clear();
  VideoPlayer* looping = MakePlayer(true);
  looping->Play();
  // The start is still told while game time stands at 2.5 s, hence 25. The ends follow at 3.5 s
  // and 4.5 s, and the run stops at 4.75 s, before a third.
  world().time().SetTimeScale(0);
  world().RunFor(1, 0.25f);
  world().time().SetTimeScale(1);
  world().RunFor(2.25f, 0.25f);
  EXPECT_THAT(events, ElementsAre("started at 25", "end at 35", "end at 45"));
  EXPECT_TRUE(looping->isPlaying());
}

}  // namespace
}  // namespace engine

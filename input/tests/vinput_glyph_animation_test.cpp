/*
 * Runs the player that shows an element's glyph and its animation frames on an image or a sprite
 * renderer, and compares the shown picture with the time. The element and the target are set up on
 * an inactive object, because activating it starts the animation from the glyph. Frames of known
 * length then move it on, in real time or game time depending on ignoreTimeScale.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"
#include "input/vinput/vinput_element_asset.h"
#include "input/vinput/vinput_element_glyph_animation_player.h"

namespace wx {
namespace {

using engine::Sprite;

class VinputGlyphAnimationTest : public engine::testing::EngineTest {
 protected:
  Sprite* Picture(const std::string& name) { return world().resources().Create<Sprite>(name); }
  // The glyph G, then A after 0.2 s, held 0.3 s, then B at once, held 0.5 s.
  VinputElementAsset* Animated() {
    auto* element = world().resources().Create<VinputElementAsset>("button south");
    element->glyphSprite = Picture("G");
    // Each entry is the wait before the picture, the picture, and how long it is held.
    element->glyphAnimationFrames = {{0.2f, Picture("A"), 0.3f}, {0, Picture("B"), 0.5f}};
    return element;
  }
  // The player on an inactive object with an image, wired before its first enable.
  VinputElementGlyphAnimationPlayer* MakePlayer(engine::GameObject* object) {
    object->SetActive(false);
    image = object->AddComponent<engine::Image>();
    return object->AddComponent<VinputElementGlyphAnimationPlayer>();
  }
  std::string Shown() const { return image->overrideSprite() ? image->overrideSprite()->name() : "none"; }
  // Each change of the shown picture with the time it came, over frames of 1/100 s.
  std::vector<std::pair<std::string, float>> Timeline(float seconds) {
    std::vector<std::pair<std::string, float>> changes{{Shown(), 0.f}};
    // Adding one half rounds to the nearest frame; a product that falls just short of 130 would
    // otherwise lose a frame when cut to an integer.
    const int frames = static_cast<int>(seconds * 100 + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      Tick(0.01f);
      if (Shown() != changes.back().first) changes.emplace_back(Shown(), i * 0.01f);
    }
    return changes;
  }
  engine::Image* image = nullptr;
};

// A comes at 0.2 s, B at 0.2 + 0.3 = 0.5 s, and B's hold ends at 1 s. The glyph returns a frame
// later, at 1.01 s, and the second A follows 0.2 s after that.
TEST_F(VinputGlyphAnimationTest, ShowsTheGlyphThenEachFrameBetweenItsWaitsOverAndOver) {
  auto* player = MakePlayer(Make("glyph"));
  player->vinputElement = Animated();
  EXPECT_TRUE(player->HasAnimationToPlay());
  world().time().SetTimeScale(0);  // real time by default
  player->gameObject()->SetActive(true);
  const auto timeline = Timeline(1.3f);
  const std::vector<std::pair<std::string, float>> expected{
      {"G", 0}, {"A", 0.2f}, {"B", 0.5f}, {"G", 1.01f}, {"A", 1.21f}};
  ASSERT_EQ(timeline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(timeline[i].first, expected[i].first) << i;
    // Allows one frame of 0.01 s and a half, so a change may fall on a neighbouring frame.
    EXPECT_NEAR(timeline[i].second, expected[i].second, 0.015f) << i;
  }
  EXPECT_EQ(image->sprite(), nullptr) << "the override sprite is what is written";

  player->gameObject()->SetActive(false);
  player->ignoreTimeScale = false;
  player->gameObject()->SetActive(true);  // game time stands still at time scale 0
  // A single entry is the picture shown at the start, so nothing changed in half a second.
  EXPECT_EQ(Timeline(0.5f).size(), 1u);
}

TEST_F(VinputGlyphAnimationTest, ANewElementPlaysOrStopsOnlyWhileActiveAndEnabled) {
  auto* player = MakePlayer(Make("glyph"));
  auto* still = world().resources().Create<VinputElementAsset>("still");
  still->glyphSprite = Picture("S");
  player->SetVinputElement(Animated());
  EXPECT_EQ(Shown(), "none") << "stored while inactive";
  player->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), "G");
  Tick(0.25f);
  EXPECT_EQ(Shown(), "A");
  player->SetVinputElement(still);
  EXPECT_FALSE(player->HasAnimationToPlay());
  // Longer than A's hold of 0.3 s, so a player still running would have moved on to B.
  Tick(0.5f);
  EXPECT_EQ(Shown(), "A") << "stopped; an element without frames is not shown";
  player->SetVinputElement(Animated());
  EXPECT_EQ(Shown(), "G") << "played from the start";
  player->SetEnabled(false);
  // Past the first wait of 0.2 s, so A would be showing had the player kept running.
  Tick(0.25f);
  EXPECT_EQ(Shown(), "G");
}

// Here the picture is written to the renderer's own sprite, unlike the image, where the override
// is written. The player finds the renderer on its object without being given it.
TEST_F(VinputGlyphAnimationTest, ASpriteRendererShowsTheAnimationToo) {
  auto* object = Make("world glyph");
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  auto* player = object->AddComponent<VinputElementGlyphAnimationPlayer>();
  player->vinputElement = Animated();
  object->SetActive(true);
  ASSERT_NE(renderer->sprite(), nullptr);
  EXPECT_EQ(renderer->sprite()->name(), "G");
}

}  // namespace
}  // namespace wx

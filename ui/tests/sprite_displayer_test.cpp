/*
 * Exercises SpriteDisplayer against real engine components: one SetSprite call has to reach both
 * an Image and a SpriteRenderer on the same object, while Sprite() prefers the image. The
 * displayer's second argument decides whether the image's own sprite or its override is written.
 * With no component to use, writes are dropped and reads give null.
 */
#include "ui/displayers/sprite_displayer.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"

namespace wx {
namespace {

class SpriteDisplayerTest : public engine::testing::EngineTest {
 protected:
  engine::Sprite* Picture(const char* name) { return world().resources().Create<engine::Sprite>(name); }
};

TEST_F(SpriteDisplayerTest, WritesTheImageAndTheSpriteRendererAndReadsTheImageFirst) {
  auto* object = Make("icon");
  auto* image = object->AddComponent<engine::Image>();
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* base = Picture("base");
  image->SetSprite(base);
  for (const bool overrideSprite : {false, true}) {
    SpriteDisplayer displayer(object, overrideSprite);
    engine::Sprite* fire = Picture("fire");
    displayer.SetSprite(fire);
    EXPECT_EQ(renderer->sprite(), fire);
    EXPECT_EQ(displayer.Sprite(), fire);
    EXPECT_EQ(image->sprite(), overrideSprite ? base : fire) << overrideSprite;
    // Both image sprites are put back, but the renderer keeps "fire". The final read can therefore
    // give base only if it comes from the image.
    image->SetSprite(base);
    image->SetOverrideSprite(nullptr);
  }
  // Reading the override sprite falls back to the image's sprite while none is set.
  EXPECT_EQ(SpriteDisplayer(object, true).Sprite(), base);
}

TEST_F(SpriteDisplayerTest, WithoutAnImageItReadsTheRendererAndWithoutTargetsNothing) {
  auto* object = Make("world icon");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  SpriteDisplayer displayer(object, true);
  engine::Sprite* water = Picture("water");
  displayer.SetSprite(water);
  EXPECT_EQ(renderer->sprite(), water);
  EXPECT_EQ(displayer.Sprite(), water);

  // A null object is accepted too, so callers need no check of their own.
  SpriteDisplayer none(nullptr, false);
  none.SetSprite(water);
  EXPECT_EQ(none.Sprite(), nullptr);
  SpriteDisplayer bare(Make("bare"), false);
  EXPECT_EQ(bare.Sprite(), nullptr);
}

}  // namespace
}  // namespace wx

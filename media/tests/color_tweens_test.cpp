// Colour tweens and scrolling: the colour cycle (per channel and round the colour wheel), the
// index kept within the colours, a material's and a raw image's texture scrolling (a shared
// material by one scroller only), and a mesh's own texture coordinates.
#include "media/render/color_tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/testing/fixture.h"
#include "engine/ui/raw_image.h"
#include "engine/world.h"
#include "framework/math/hsb_color.h"
#include "media/tests/material_test_support.h"

namespace wx {
namespace {

using engine::Color;
using engine::Material;
using engine::Vector2;

// Drawn here takes a single material and hides the list-and-parent form inherited from
// MaterialTest, so that form can't be called unqualified in these tests. The renderer is given the
// very material passed in, which lets a test write to a material and read it back through the
// renderer, or the other way round.
class ColorTweensTest : public testing::MaterialTest {
 protected:
  engine::MeshRenderer* Drawn(const char* name, Material* material) {
    auto* renderer = Make(name)->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  static void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
  }
};

// The component is left on its default colours and timing. Each fade takes one second, so alpha is
// back at 1 after two.
TEST_F(ColorTweensTest, TheDefaultCycleFadesWhiteOutAndInOnceASecond) {
  engine::MeshRenderer* glow = Drawn("glow", Mat("glow"));
  glow->gameObject()->AddComponent<ColorTweenEffect>();
  struct Step {
    float until;
    float alpha;
  };
  float now = 0;
  // The step at 1.55 lies on the way back up: alpha reached 0 at 1.0 and has climbed for 0.55 s
  // since.
  for (const Step& step : {Step{0.5f, 0.5f}, Step{1.0f, 0.0f}, Step{1.55f, 0.55f}, Step{2.0f, 1.0f}}) {
    SCOPED_TRACE(step.until);
    // The small slack absorbs the rounding error of adding 0.05 repeatedly; without it a sum that
    // lands just under the step would cost an extra tick.
    while (now + 1e-4f < step.until) {
      Tick(0.05f);
      now += 0.05f;
    }
    // One tick moves alpha by 0.05, so the tolerance of 0.06 accepts a tween that runs a frame
    // early or late.
    EXPECT_NEAR(glow->sharedMaterial()->color().a, step.alpha, 0.06f);
  }
}

TEST_F(ColorTweensTest, WithoutColoursItWarnsAndGoes) {
  engine::GameObject* object = Make("glow");
  // The object sleeps while the list is emptied, so the component first becomes active with no
  // colours instead of with its defaults.
  object->SetActive(false);
  object->AddComponent<ColorTweenEffect>()->colors.clear();
  object->SetActive(true);
  Tick();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "ColorTweenEffects with 0 colors to tween! Auto remove the component."));
  EXPECT_EQ(object->GetComponent<ColorTweenEffect>(), nullptr);
}

// Red has hue 0 and blue hue 240 degrees. Backwards the way is 120 degrees and passes magenta at
// 300; forwards it is 240 degrees and its midpoint is green.
TEST_F(ColorTweensTest, AHueBlendGoesTheShortWayRoundTheWheel) {
  engine::MeshRenderer* glow = Drawn("glow", Mat("glow"));
  auto* tween = glow->gameObject()->AddComponent<ColorTweenEffect>();
  tween->colors = {Color::red, Color::blue};
  tween->usHsbColorLerp = true;
  RunFor(0.5f, 0.05f);
  const Color halfway = glow->sharedMaterial()->color();
  // The expected colour is computed from the tween's own progress, so the exact frame doesn't
  // matter. The same helper could hide a wrong direction, which is why the channel checks below
  // test it separately.
  ExpectColor(halfway, HsbColor::LerpColorByHsb(Color::red, Color::blue, tween->progress));
  EXPECT_GT(halfway.r, 0.5f) << "through magenta, not through green";
  EXPECT_GT(halfway.b, 0.5f);
  EXPECT_LT(halfway.g, 0.1f);
}

TEST_F(ColorTweensTest, TheStartIndexStaysWithinTheColours) {
  auto* tween = Drawn("glow", Mat("glow"))->gameObject()->AddComponent<ColorTweenEffect>();
  tween->colors = {Color::red, Color::green, Color::blue};
  // Indices wrap round the three colours instead of being clamped: 5 becomes 2, -1 becomes the
  // last index 2, and 3 becomes 0. Clamping would give 0 for -1 and 2 for 3.
  for (auto [given, kept] : std::vector<std::pair<int, int>>{{5, 2}, {-1, 2}, {3, 0}, {1, 1}}) {
    tween->SetStartColorIndex(given);
    EXPECT_EQ(tween->StartColorIndex(), kept) << given;
  }
  // The target is the colour after the start index, and after the last one it wraps: (2 + 1) mod 3
  // is 0, red.
  tween->SetStartColorIndex(2);
  EXPECT_EQ(tween->TargetColor(), Color::red);
}

TEST_F(ColorTweensTest, AnOffsetScrollsAndStaysWithinOne) {
  Material* water = Mat("water");
  water->SetMainTextureOffset({0.9f, 0.2f});
  engine::MeshRenderer* surface = Drawn("surface", water);
  auto* scroller = surface->gameObject()->AddComponent<UVScroller>();
  scroller->scrollSharedMaterial = true;
  scroller->speed = {0.5f, 0};
  // Four ticks add 4 * 0.1 * 0.5 = 0.2 to 0.9, and 1.1 wraps to 0.1. The y speed is 0, so y keeps
  // the 0.2 it was given.
  for (int i = 0; i < 4; ++i) Tick(0.1f);
  EXPECT_NEAR(water->mainTextureOffset().x, 0.1f, 1e-4f);
  EXPECT_NEAR(water->mainTextureOffset().y, 0.2f, 1e-4f);
}

TEST_F(ColorTweensTest, ASharedMaterialIsScrolledByOneScrollerUnlessToldOtherwise) {
  for (bool singleton : {true, false}) {
    SCOPED_TRACE(singleton);
    // A new material for each pass starts at offset 0 and has no scroller yet, although the first
    // pass's objects are still in the world.
    Material* water = Mat("water");
    // Ref turns false once its object is destroyed, so the second scroller's removal can be tested
    // without touching a dangling pointer.
    std::vector<engine::Ref<UVScroller>> scrollers;
    for (float speed : {0.1f, 0.2f}) {
      auto* scroller = Drawn("surface", water)->gameObject()->AddComponent<UVScroller>();
      scroller->scrollSharedMaterial = true;
      scroller->singleton = singleton;
      scroller->speed = {speed, 0};
      scrollers.push_back(scroller);
    }
    for (int i = 0; i < 5; ++i) Tick(0.1f);
    // Over 0.5 s the first scroller alone moves the offset by 0.1 * 0.5 = 0.05. With both at work
    // it is (0.1 + 0.2) * 0.5 = 0.15.
    EXPECT_NEAR(water->mainTextureOffset().x, singleton ? 0.05f : 0.15f, 1e-4f);
    EXPECT_EQ(static_cast<bool>(scrollers[1]), !singleton);
    if (singleton) {
      EXPECT_EQ(UVScroller::ScrollerOf(water), scrollers[0].get());
    }
  }
}

TEST_F(ColorTweensTest, TheTableOfScrolledMaterialsDropsWhatIsGone) {
  for (int i = 0; i < 10; ++i) {
    Material* water = Mat("water " + std::to_string(i));
    engine::MeshRenderer* surface = Drawn("surface", water);
    surface->gameObject()->AddComponent<UVScroller>()->scrollSharedMaterial = true;
    // The tick before the destruction lets the scroller run on its material, and the one after it
    // lets the destruction take effect.
    Tick();
    engine::Destroy(surface->gameObject());
    engine::Destroy(water);
    Tick();
  }
  Material* kept = Mat("kept");
  Drawn("surface", kept)->gameObject()->AddComponent<UVScroller>()->scrollSharedMaterial = true;
  Tick();
  // Eleven materials have been scrolled by now, yet one entry is left, so the table doesn't grow
  // with materials that are gone.
  EXPECT_EQ(UVScroller::SingletonEntryCount(), 1);

  // The next scroller of a material whose scroller went takes its place.
  engine::Destroy(UVScroller::ScrollerOf(kept));
  Tick();
  auto* next = Drawn("surface", kept)->gameObject()->AddComponent<UVScroller>();
  next->scrollSharedMaterial = true;
  Tick();
  EXPECT_EQ(UVScroller::ScrollerOf(kept), next);
}

TEST_F(ColorTweensTest, ARawImageScrollsItsRectangleAndKeepsItsSize) {
  engine::GameObject* object = Make("image");
  auto* image = object->AddComponent<engine::RawImage>();
  image->SetUvRect({0.8f, 0, 2, 3});
  object->AddComponent<UVScroller>()->speed = {0.5f, 0.25f};
  // After 0.5 s, x is 0.8 + 0.25 = 1.05, wrapped to 0.05, and y is 0.125. The size of 2 by 3 is
  // compared exactly because scrolling must not touch it.
  for (int i = 0; i < 5; ++i) Tick(0.1f);
  EXPECT_NEAR(image->uvRect().x, 0.05f, 1e-4f);
  EXPECT_NEAR(image->uvRect().y, 0.125f, 1e-4f);
  EXPECT_EQ(image->uvRect().width, 2);
  EXPECT_EQ(image->uvRect().height, 3);
}

TEST_F(ColorTweensTest, AMeshsCoordinatesMoveByTheTotalOffsetAndTheSharedMeshIsPutBack) {
  auto* mesh = world().resources().Create<engine::Mesh>("quad");
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh->uv = {{0, 0}, {1, 0.5f}};
  // The private copy goes first, while the asset is still unmoved. Had that pass written to the
  // asset, the second would start from 1.5 instead of 1 and miss the expected value.
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared);
    engine::GameObject* object = Make("scrolled");
    object->AddComponent<engine::MeshFilter>()->mesh = mesh;
    object->SetActive(false);
    auto* scroller = object->AddComponent<MeshUvScroller>();
    scroller->speed = {1.5f, 0};
    scroller->scrollSharedMesh = shared;
    object->SetActive(true);
    for (int i = 0; i < 10; ++i) Tick(0.1f);
    // 1.5 a second for one second wraps to a total of 0.5, and the vertex that began at u = 1 ends
    // at 1.5. The total is wrapped, not the coordinates.
    EXPECT_NEAR(scroller->uvTotalOffset.x, 0.5f, 1e-4f);
    const engine::Mesh& scrolled = *scroller->targetMesh;
    EXPECT_NEAR(scrolled.uv[1].x, 1.5f, 1e-4f);
    EXPECT_NEAR(scrolled.uv[1].y, 0.5f, 1e-4f);
    EXPECT_EQ(&scrolled == mesh, shared);
    if (!shared) engine::DestroyImmediate(object);
  }
  EXPECT_NEAR(mesh->uv[1].x, 1.5f, 1e-4f);
  // The shared pass's object was left alive on purpose, so quitting is what restores the mesh. The
  // comparison is exact: subtracting the offset again could leave a rounding error.
  world().Quit();
  EXPECT_EQ(mesh->uv[1].x, 1) << "the shared mesh is put back as it was found";
}

}  // namespace
}  // namespace wx

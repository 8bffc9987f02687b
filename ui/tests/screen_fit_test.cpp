/*
 * Checks layout components that fit the UI to the screen: canvas scaling by aspect ratio, insets
 * for the safe area, values chosen by aspect ratio, a world canvas sized to the camera view, a
 * rectangle matched to its canvas and an image that takes its texture's ratio. Most tests write a
 * size into the fake screen, run a frame so the components notice it, then read the resulting
 * layout. A change of screen or settings therefore needs a Tick, or a direct update call, before
 * its effect can be checked.
 */
#include "ui/layout/screen_fit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/raw_image.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class ScreenFitTest : public engine::testing::UiTest {
 protected:
  // This changes the stored size and nothing else; components react at their next update.
  void ScreenOf(int width, int height) {
    world().screen().width = width;
    world().screen().height = height;
  }
  engine::Camera* MainCamera() {
    engine::GameObject* go = Make("Main Camera");
    go->SetTag(std::string(engine::Camera::kMainCameraTag));
    return go->AddComponent<engine::Camera>();
  }
};

TEST_F(ScreenFitTest, TheCanvasMatchesTheWidthUpTo4By3AndTheHeightFrom16By9) {
  auto* scaler = canvasObject()->AddComponent<engine::CanvasScaler>();
  auto* match = canvasObject()->AddComponent<CanvasScalerMatchByAspectRatio>();
  const struct {
    int width, height;
    // The switch from width to height falls between ratios 1.6 and 1.77. The 1685 x 1000 screen
    // further down, at 1.685, lands inside that band and must give a blend strictly between 0 and
    // 1.
    float match;
  } cases[] = {{1000, 1000, 0}, {1340, 1000, 0}, {1600, 1000, 0}, {1770, 1000, 1}, {2400, 1000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    ScreenOf(c.width, c.height);
    Tick();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
  }
  ScreenOf(1685, 1000);
  match->UpdateCanvasScalerSetting();
  EXPECT_GT(scaler->matchWidthOrHeight(), 0);
  EXPECT_LT(scaler->matchWidthOrHeight(), 1);
  match->Reset();
  EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

TEST_F(ScreenFitTest, ANotchOfEightyPixelsOnTheLeftInsetsBothSidesByFortyCanvasUnits) {
  ScreenOf(2400, 1080);
  auto* scaler = canvasObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetScaleFactor(2);  // the canvas is 1200 units wide
  engine::GameObject* panel = Place("Panel", {0, 0}, {10, 10});
  auto* safe = panel->AddComponent<RectTransformMatchScreenSafeArea>();
  auto* rect = safe->MyRectTransform();
  Tick();
  // No notch: no insets.
  EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0));

  // The area is x, y, width, height: 80 + 2320 reaches the right edge at 2400 and 40 + 1040 the
  // top at 1080, so the left and bottom alone are cut.
  world().screen().safeArea = {80, 40, 2320, 1040};
  Tick();
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
  // 80 px at scale factor 2 are 40 units. The right side has no cut of its own but copies the left
  // by default, with a negative sign because offsetMax counts inwards from the top right corner.
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 40);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, -40);
  // 40 px at the bottom are 20 units; the top keeps its own inset unless kept the same.
  EXPECT_FLOAT_EQ(rect->offsetMin().y, 20);
  EXPECT_FLOAT_EQ(rect->offsetMax().y, 0);
  // Swapping both flags moves the mirroring from the sides to top and bottom. The right inset
  // falls back to 0, so the width is 1200 - 40 = 1160.
  safe->keepTopBottomSame = true;
  safe->keepRightLeftSame = false;
  Tick();
  EXPECT_FLOAT_EQ(rect->offsetMax().y, -20);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, 0);
  EXPECT_FLOAT_EQ(rect->rect().width, 1160);
}

TEST_F(ScreenFitTest, AValueByAspectRatioReportsFirstAndThenOnlyChanges) {
  ScreenOf(1920, 1080);
  engine::GameObject* go = Make("Columns");
  // The object stays inactive until the curve and the listener are in place, so the first report
  // isn't missed.
  go->SetActive(false);
  auto* byRatio = go->AddComponent<ValueByAspectRatio>();
  byRatio->InitializeCurveWithDeviceAspectRatios(true);
  std::vector<float> reported;
  byRatio->onValueChange.AddListener([&](float value) { reported.push_back(value); });
  go->SetActive(true);
  Tick();
  ScreenOf(1440, 1080);
  Tick();
  ScreenOf(2164, 1000);
  Tick();
  // The ratios 1920/1080, 1440/1080 and 2164/1000 map to 1, 0 and 2 in the order the screen took
  // them.
  EXPECT_THAT(reported, ElementsAre(FloatNear(1, 1e-4f), FloatNear(0, 1e-4f), FloatNear(2, 1e-4f)));
  byRatio->InitializeCurveWithDeviceAspectRatios(false);
  // With false the curve runs over height divided by width, so the widest screen has the smallest
  // time, 1 / 2.164 = 0.462, and its key comes first.
  EXPECT_NEAR(byRatio->valueByAspectRatio.keys().front().time, 1 / 2.164f, 1e-5f);
  EXPECT_FLOAT_EQ(byRatio->valueByAspectRatio.keys().front().value, 2);
}

TEST_F(ScreenFitTest, AWorldCanvasFillsTheCameraViewAtItsDepth) {
  ScreenOf(1920, 1080);
  MainCamera();
  engine::GameObject* holder = Make("Holder");
  holder->transform()->SetLocalScale({2, 2, 1});
  engine::GameObject* go = Make("World Canvas", holder);
  go->transform()->SetPosition({0, 0, 10});
  auto* scaler = go->AddComponent<WorldCanvasScaler>();
  Tick();
  // Half the view height at depth 10 is 10 x tan(30°) = 5.77, so the full 11.55 spread over 1080
  // pixels gives about 0.0107 units per pixel.
  const float expected = 10 * std::tan(30 * engine::Mathf::Deg2Rad) * 2 / 1080;
  // The holder's x scale of 2 is divided out to keep the world size right; its z scale is 1, so z
  // keeps the full factor.
  EXPECT_NEAR(go->transform()->localScale().x, expected / 2, 1e-6f);
  EXPECT_NEAR(go->transform()->localScale().z, expected, 1e-6f);
  scaler->ignoreParentScale = false;
  scaler->SetMatchWidthOrHeight(0);
  Tick();
  EXPECT_NEAR(go->transform()->localScale().x, expected, 1e-6f);

  scaler->SetReferenceResolution({0.5f, 2000});
  // The reference size is held to at least 1 per axis and the match value to at most 1.
  EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(1, 2000));
  scaler->SetMatchWidthOrHeight(1.5f);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
}

TEST_F(ScreenFitTest, ARectangleMatchesItsCanvasSizeScaleAndPlace) {
  ScreenOf(1000, 800);
  engine::GameObject* holder = Place("Holder", {100, 100}, {10, 10});
  holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
  engine::GameObject* go = Place("Backdrop", {0, 0}, {10, 10}, holder);
  auto* match = go->AddComponent<MatchCanvasSize>();
  match->positionByCanvas = true;
  Tick();
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  // The rectangle comes out 20 units larger than the 1000 x 800 canvas on both axes, and the
  // holder's scale of 0.5 is cancelled so that the world scale is 1.
  EXPECT_FLOAT_EQ(rect->rect().width, 1020);
  EXPECT_FLOAT_EQ(rect->rect().height, 820);
  EXPECT_NEAR(rect->lossyScale().x, 1, 1e-6f);
  EXPECT_EQ(rect->position(), canvasObject()->transform()->position());
}

TEST_F(ScreenFitTest, AnImageTakesTheAspectRatioOfItsTexture) {
  engine::GameObject* go = Place("Photo", {500, 500}, {100, 100});
  auto* texture = world().resources().Create<engine::Texture>("photo");
  // Eight pixels make a 4 x 2 texture with ratio 2, so a width of 100 yields a height of 50.
  texture->SetPixels(4, 2, std::vector<engine::Color32>(8));
  go->AddComponent<engine::RawImage>()->SetTexture(texture);
  auto* fitter = go->AddComponent<engine::AspectRatioFitter>();
  fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
  go->AddComponent<AspectRatioFitterByRawImage>();
  Tick();
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(go->transform())->rect().height, 50);
}

}  // namespace
}  // namespace wx

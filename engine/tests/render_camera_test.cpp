/*
 * Checks which camera counts as the main one, how points convert between world, viewport and
 * screen, and how a set projection takes over. Viewport points run from 0 to 1 across the camera's
 * own part of the screen, screen points count pixels of the whole screen, and both carry the depth
 * in front of the camera as z. The table of cases is run in both directions, so a change to one
 * conversion has to be matched in its inverse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
 protected:
  // Only the search for the main camera depends on the tag, so tests of the conversions can leave
  // it out.
  Camera* MakeCamera(const char* name, bool tagged = true) {
    GameObject* go = Make(name);
    if (tagged) go->SetTag(std::string(Camera::kMainCameraTag));
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("untagged", false);
  EXPECT_EQ(Camera::main(), nullptr);

  // The two cameras that cannot be chosen are made before "first", so the search has to pass over
  // them and cannot simply take the earliest one.
  Camera* off = MakeCamera("switched off");
  off->SetEnabled(false);
  Camera* hidden = MakeCamera("on a hidden object");
  hidden->gameObject()->SetActive(false);
  Camera* first = MakeCamera("first");
  Camera* second = MakeCamera("second");
  EXPECT_EQ(Camera::main(), first);

  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // Once enabled again, this camera comes before "second", because it was made earlier. The order
  // does not depend on when a camera was enabled.
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  DestroyImmediate(off->gameObject());
  // "first" is still on an inactive object, so the choice falls to "second" again.
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, PointsConvertBetweenWorldViewportAndScreen) {
  // On a 1920 x 1080 screen unless a case changes the camera's part of it.
  struct Case {
    const char* name;
    std::function<void(Camera&)> setup;
    Vector3 world;
    Vector3 viewport;
    Vector3 screen;
  };
  const Case cases[] = {
      // 90 degrees: at 10 units the view is 20 high and 20 x 16/9 wide.
      {"perspective, centre",
       [](Camera& c) {
         c.SetFieldOfView(90);
         c.transform()->SetPosition({0, 0, -10});
       },
       {0, 0, 0},
       {0.5f, 0.5f, 10},
       {960, 540, 10}},
      {"perspective, upper right quarter",
       [](Camera& c) {
         // At depth 10 the half width is 160/9 and the half height 10. The point lies halfway to
         // both edges, which gives 0.5 + 0.25 = 0.75, or pixel 1440 of 1920.
         c.SetFieldOfView(90);
         c.transform()->SetPosition({0, 0, -10});
       },
       {80.0f / 9.0f, 5, 0},
       {0.75f, 0.75f, 10},
       {1440, 810, 10}},
      {"perspective, twice as far",
       [](Camera& c) {
         // The same offset at depth 20 covers a quarter of the half view: 0.5 + 0.125 = 0.625, or
         // pixel 1200.
         c.SetFieldOfView(90);
         c.transform()->SetPosition({0, 0, -10});
       },
       {80.0f / 9.0f, 5, 10},
       {0.625f, 0.625f, 20},
       {1200, 675, 20}},
      {"perspective, turned to the right",
       [](Camera& c) {
         // Turned by 90 degrees the camera looks along +x and its right side is -z. The depth is
         // therefore the x of 10, and z = -160/9 lies on the right edge.
         c.SetFieldOfView(90);
         c.transform()->SetRotation(Quaternion::Euler(0, 90, 0));
       },
       {10, 0, -160.0f / 9.0f},
       {1, 0.5f, 10},
       {1920, 540, 10}},
      // Half the height is 5 whatever the depth; the width is twice that on a 1920 x 960 part.
      {"orthographic",
       [](Camera& c) {
         c.SetOrthographic(true);
         c.SetRect({0, 0, 1, 8.0f / 9.0f});
         // From here the point is 10 to the right and 5 up, exactly the half width and half
         // height, so it falls in the corner. Its depth is 3 + 5 = 8.
         c.transform()->SetPosition({2, 1, -5});
       },
       {12, 6, 3},
       {1, 1, 8},
       {1920, 960, 8}},
      {"orthographic, far corner",
       [](Camera& c) {
         c.SetOrthographic(true);
         // The size is half the height, so the half width is 2 x 16/9 = 32/9. The depth of 45 has
         // no effect on x and y.
         c.SetOrthographicSize(2);
         c.transform()->SetPosition({2, 1, -5});
       },
       {2 + 32.0f / 9.0f, 3, 40},
       {1, 1, 45},
       {1920, 1080, 45}},
      {"right half of the screen",
       [](Camera& c) {
         // This part begins at pixel 960 and is 960 wide, so its centre is at 960 + 480 = 1440 on
         // the screen, although it is 0.5 in the viewport.
         c.SetRect({0.5f, 0, 0.5f, 1});
         c.transform()->SetPosition({0, 0, -1});
       },
       {0, 0, 0},
       {0.5f, 0.5f, 1},
       {1440, 540, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = MakeCamera(c.name, false);
    c.setup(*camera);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    // The way back needs the depth in z: x and y alone fix only a line of possible points.
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera->ViewportToScreenPoint(c.viewport), c.screen);
    ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport);
  }
}

TEST_F(CameraTest, ThePixelRectangleAndAspectFollowTheScreen) {
  Camera* camera = MakeCamera("camera");
  camera->SetRect({0.25f, 0, 0.5f, 1});
  // The screen changes after the camera has been set up, so the rectangle must follow the current
  // size: 0.25 x 800 = 200 and 0.5 x 800 = 400.
  world().screen().width = 800;
  world().screen().height = 600;
  EXPECT_EQ(camera->pixelRect(), Rect(200, 0, 400, 600));
  EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
}

// The projection worked out from the settings places points as the camera's own conversions do;
// a set projection places them instead, until it is reset.
TEST_F(CameraTest, ASetProjectionPlacesPointsUntilItIsReset) {
  world().screen() = Screen{1600, 900};
  for (const bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic);
    Camera* camera = MakeCamera("camera");
    camera->SetOrthographic(orthographic);
    camera->transform()->SetPosition({1, 2, -10});
    const Vector3 point{3, 4, 5};
    const Vector3 natural = camera->WorldToViewportPoint(point);
    // The point as seen from the camera: {3, 4, 5} minus {1, 2, -10}. Subtracting is enough
    // because the camera is not turned, and depth counts as positive here.
    const Vector4 clip = camera->projectionMatrix() * Vector4{2, 2, 15, 1};
    // After division by w the view runs from -1 to 1; halving and adding 0.5 brings it to the
    // viewport's 0 to 1.
    EXPECT_NEAR(0.5f + clip.x / clip.w / 2, natural.x, 1e-4f);
    EXPECT_NEAR(0.5f + clip.y / clip.w / 2, natural.y, 1e-4f);

    // The scale turns x and y round before projecting, which mirrors the picture through its
    // centre: a viewport x of 0.6 becomes 0.4, while the depth stays the same.
    camera->SetProjectionMatrix(camera->projectionMatrix() * Matrix4x4::Scale({-1, -1, 1}));
    EXPECT_TRUE(camera->hasCustomProjection());
    ExpectNear(camera->WorldToViewportPoint(point), {1 - natural.x, 1 - natural.y, natural.z});
    camera->ResetProjectionMatrix();
    ExpectNear(camera->WorldToViewportPoint(point), natural);
    EXPECT_EQ(camera->projectionMatrix(), camera->NonCustomProjectionMatrix());
  }
}

}  // namespace
}  // namespace engine

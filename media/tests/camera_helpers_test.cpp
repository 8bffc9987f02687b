// The camera helpers: aspect bands, anti-aliasing, depth flags, the field of view as a number,
// guide lines, the copying rig and its hand-over, the cross-fade, mirrors, orthographic sizes
// and the video trigger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/camera_render_data.h"
#include "engine/render/video_player.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "media/camera/camera_agent.h"
#include "media/camera/camera_copier.h"
#include "media/camera/mirror_camera.h"

namespace wx {
namespace camera_helpers_test {

using engine::Camera;
using engine::Vector3;

// Shared by the tests of the single helpers and, through CameraCopierTest, by those of the copying
// rig.
class CameraHelpersTest : public engine::testing::EngineTest {
 protected:
  // Makes a camera that helpers can find by its tag. Several tests create it late on purpose, to
  // see what a helper does while there is no main camera.
  Camera* MainCamera(const char* name = "Main Camera") {
    engine::GameObject* go = Make(name);
    go->SetTag(std::string(Camera::kMainCameraTag));
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraHelpersTest, TheViewportKeepsTheAspectRangeWithBandsOutsideIt) {
  struct Case {
    int width, height;
    engine::Rect viewport;
  };
  // The viewport is the largest centred part of the screen whose aspect lies between 1.6 and 2. At
  // 4:3 the height shrinks to 1.3333 / 1.6 = 0.8333, leaving 0.0833 below and above; at 21:9 the
  // width shrinks to 2 / 2.3333 = 0.8571, leaving 0.0714 on each side. The whole-screen cases come
  // after these, so they also show that earlier bands are taken away again.
  const Case cases[] = {
      {1024, 768, {0, 0.0833f, 1, 0.8333f}},  // 4:3
      {2100, 900, {0.0714f, 0, 0.8571f, 1}},  // 21:9
      {1920, 1080, {0, 0, 1, 1}},             // 16:9
      {1600, 1000, {0, 0, 1, 1}},             // 16:10, the least kept whole
      {2000, 1000, {0, 0, 1, 1}},             // 2:1, the most
  };
  Camera* camera = MainCamera();
  camera->gameObject()->AddComponent<ConstraintCameraAspectRatio>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    world().screen().width = c.width;
    world().screen().height = c.height;
    Tick();
    EXPECT_NEAR(camera->rect().x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(camera->rect().y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(camera->rect().width, c.viewport.width, 1e-4f);
    EXPECT_NEAR(camera->rect().height, c.viewport.height, 1e-4f);
  }
  // Worked out again only when the screen's aspect changes.
  camera->SetRect({0.25f, 0.25f, 0.5f, 0.5f});
  world().screen().width = 4000;
  Tick();
  EXPECT_EQ(camera->rect().x, 0.25f);
}

TEST_F(CameraHelpersTest, TheAgentSetsAntiAliasingInTheCamerasDataOrWarnsWithoutIt) {
  auto* agent = Make("agent")->AddComponent<CameraAgent>();
  // There is no camera at all yet, so this call can only warn, and its message says null.
  agent->SetAntialiasingToSMAA();
  Camera* camera = MainCamera();
  // Now a camera exists but carries no render data; the warning names that camera. The agent was
  // made before the camera, so it has to look it up at the time of the call.
  agent->SetAntialiasingQuality(1);
  auto* data = camera->gameObject()->AddComponent<engine::CameraRenderData>();
  agent->SetAntialiasingToTAA();
  agent->SetAntialiasingQualityToLow();
  EXPECT_EQ(data->antialiasing, engine::CameraRenderData::AntialiasingMode::TemporalAntiAliasing);
  EXPECT_EQ(data->antialiasingQuality, engine::CameraRenderData::AntialiasingQuality::Low);
  // Comparing the whole list also shows that the two calls made after the data was added logged
  // nothing.
  EXPECT_EQ(
      logs().Texts(engine::LogType::Warning),
      (std::vector<std::string>{"Failed to SetAntialiasing to 2 for failing to get CameraRenderData from camera null",
                                "Failed to SetAntialiasingQuality to 1 for failing to get CameraRenderData from camera "
                                "Main Camera (Camera)"}));
}

TEST_F(CameraHelpersTest, DepthFlagsAreAddedAndNeverTakenAway) {
  Camera* camera = MainCamera();
  // A flag set by someone else, which must survive both updates.
  camera->depthTextureMode = engine::DepthTextureMode::MotionVectors;
  auto* force = camera->gameObject()->AddComponent<ForceCameraDepthTextureMode>();
  force->depthNormals = false;
  Tick();
  EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::MotionVectors | engine::DepthTextureMode::Depth);
  // Turning the field off does not clear the flag it set: Depth stays in the mode while
  // DepthNormals joins it.
  force->depth = false;
  force->depthNormals = true;
  Tick();
  EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::MotionVectors | engine::DepthTextureMode::Depth |
                                          engine::DepthTextureMode::DepthNormals);
}

TEST_F(CameraHelpersTest, TheFieldOfViewIsANumberOfTheMainCameraAndZeroWithoutOne) {
  auto* number = Make("fov")->AddComponent<CameraNumberSync>();
  // The camera is looked up when the value is read, so the number may exist before the camera
  // does. The maximum of 180 does not depend on a camera.
  EXPECT_EQ(number->ValueAsFloat(), 0);
  EXPECT_EQ(number->MaxValueAsFloat(), 180);
  MainCamera()->SetFieldOfView(35);
  EXPECT_EQ(number->ValueAsFloat(), 35);
}

TEST_F(CameraHelpersTest, GuideLinesAreDrawnOnlyWhileScenesAreAuthored) {
  world().screen() = engine::Screen{900, 600};
  world().platform().isEditor = true;
  auto* lines = Make("lines")->AddComponent<CameraDevGuideLines>();
  lines->guideLineType = CameraDevGuideLines::GuideLineTypes::Cross;
  engine::Gui::Of(world());
  Tick();
  std::vector<engine::Rect> drawn;
  for (const auto& command : engine::Gui::Of(world()).commands()) drawn.push_back(command.position);
  // Each line is 2 thick and centred on the 900 by 600 screen: 300 - 1 = 299 down for the
  // horizontal one, 450 - 1 = 449 across for the vertical one. The order of drawing is checked
  // too.
  EXPECT_THAT(drawn, testing::ElementsAre(engine::Rect{0, 299, 900, 2}, engine::Rect{449, 0, 2, 600}));

  world().platform().isEditor = false;
  // Outside the editor the component removes itself by the end of the first frame, and the
  // reference then tests false.
  const engine::Ref<CameraDevGuideLines> played(Make("played")->AddComponent<CameraDevGuideLines>());
  Tick();
  EXPECT_FALSE(played);
}

// A rig with a camera below it and two sources to copy. The sources differ from each other in x, z
// and field of view, so progress between them can be read from any of the three.
class CameraCopierTest : public CameraHelpersTest {
 protected:
  CameraCopierTest() {
    rig = Make("rig");
    copier = rig->AddComponent<CameraCopier>();
    dest = Make("lens", rig)->AddComponent<Camera>();
    // Called by hand, and only after the lens exists, because this is where the copier finds the
    // camera under its rig.
    copier->Reset();
    first = Make("first")->AddComponent<Camera>();
    first->transform()->SetPosition({10, 0, 0});
    first->SetFieldOfView(40);
    second = Make("second")->AddComponent<Camera>();
    second->transform()->SetPosition({0, 0, 20});
    second->SetFieldOfView(80);
  }
  // A hand-over lasting one second, so that elapsed seconds equal the progress before easing.
  CameraCopier::SmoothChangeCopySourceSetting To(Camera* camera, EaseType ease = EaseType::linear) {
    return {camera, 1, ease};
  }
  engine::GameObject* rig;
  CameraCopier* copier;
  Camera* dest;
  Camera* first;
  Camera* second;
};

TEST_F(CameraCopierTest, TheRigCopiesItsSourceAndGlidesOverToANewOne) {
  EXPECT_EQ(copier->destCamera.get(), dest);
  copier->SetSourceCamera(first);
  // Taking a source also parents the rig to it; the pose and field of view are checked after the
  // next frame.
  EXPECT_EQ(rig->transform()->parent(), first->transform());
  Tick();
  EXPECT_EQ(rig->transform()->position(), (Vector3{10, 0, 0}));
  EXPECT_EQ(dest->fieldOfView(), 40);

  copier->SmoothChangeCopySource(To(second));
  // While the rig glides it has no source; the new one is reported only when the hand-over is
  // complete.
  EXPECT_EQ(copier->SourceCamera(), nullptr);
  // Two steps of 0.25 bring a linear hand-over to its middle: x goes from 10 to 5, z from 0 to 10,
  // and the field of view from 40 to 60.
  world().RunFor(0.5f, 0.25f);
  EXPECT_NEAR(rig->transform()->position().x, 5, 1e-4f);
  EXPECT_NEAR(rig->transform()->position().z, 20 - 10, 1e-4f);
  EXPECT_NEAR(dest->fieldOfView(), 60, 1e-4f);
  world().RunFor(0.5f, 0.25f);
  EXPECT_EQ(copier->SourceCamera(), second);
  // Moved after the hand-over, to show that the rig now follows the new source frame by frame.
  second->transform()->SetPosition({0, 5, 20});
  Tick();
  EXPECT_EQ(rig->transform()->position(), (Vector3{0, 5, 20}));
}

TEST_F(CameraCopierTest, AHandOverInterruptedRestartsFromThePoseReachedAndNeverOvershoots) {
  copier->SetSourceCamera(first);
  Tick();
  copier->SmoothChangeCopySource(To(second));
  world().RunFor(0.5f, 0.25f);
  const Vector3 reached = rig->transform()->position();
  // The first hand-over stops halfway, at (5, 0, 10), and the way back must start there without a
  // jump. The easing easeOutBack runs past 1 before it settles, to about 1.1, which unchecked
  // would take x to about 10.5 and z below 0.
  copier->SmoothChangeCopySource(To(first, EaseType::easeOutBack));
  EXPECT_EQ(rig->transform()->position(), reached);
  // Eight steps of 0.125 make up the full second, so the source is in place after the loop.
  for (int i = 0; i < 8; ++i) {
    Tick(0.125f);
    // Between where it was and the new source, on the straight way.
    EXPECT_LE(rig->transform()->position().x, 10 + 1e-4f);
    EXPECT_GE(rig->transform()->position().z, -1e-4f);
  }
  EXPECT_EQ(copier->SourceCamera(), first);
}

TEST_F(CameraHelpersTest, ACrossFadeOfNoTimeEndsAtItsFirstStepOnGameTimeAndLetsGoOfItsTexture) {
  Camera* from = MainCamera("from");
  Camera* to = Make("to")->AddComponent<Camera>();
  to->gameObject()->SetActive(false);
  engine::GameObject* go = Make("fade");
  // Inactive while the fields and the listener are set; switching it on further down starts the
  // fade with all of them in place.
  go->SetActive(false);
  auto* fade = go->AddComponent<CameraCrossFade>();
  fade->sourceCamera = from;
  fade->targetCamera = to;
  fade->time = 0;
  int completed = 0;
  fade->onCompleted.AddListener([&] { ++completed; });
  go->SetActive(true);
  ASSERT_TRUE(from->targetTexture);
  // Kept here because the camera drops its own reference when the fade ends, and the texture's
  // state is checked after that.
  const engine::Ref<engine::RenderTexture> texture = from->targetTexture;
  ASSERT_TRUE(fade->textureRawImageOverlay);
  EXPECT_EQ(fade->textureRawImageOverlay->gameObject()->name(), "fade-CameraCrossFade Canvas");
  EXPECT_TRUE(to->gameObject()->activeSelf());
  // While game time stands still the fade holds.
  world().time().SetTimeScale(0);
  Tick();
  Tick();
  EXPECT_TRUE(from->enabled());
  EXPECT_EQ(completed, 0);
  world().time().SetTimeScale(1);
  // The first frame in which game time moves completes a fade of zero length: the old camera goes
  // off and the event fires once. The component itself stays enabled for one more frame.
  Tick();
  EXPECT_FALSE(from->enabled());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(fade->enabled());
  // Cleaning up happens in the frame after completion: the fade disables itself, the camera gets
  // its target back, the texture is released and the overlay is gone.
  Tick();
  EXPECT_FALSE(fade->enabled());
  EXPECT_FALSE(from->targetTexture);
  EXPECT_FALSE(texture->created());
  EXPECT_FALSE(fade->textureRawImageOverlay);
}

TEST_F(CameraHelpersTest, TheCrossFadeOverlayCoversTheScreenWithImagesOfTheOldPicture) {
  auto* overlay = Make("overlay")->AddComponent<CameraCrossFade::TextureRawImageOverlay>();
  overlay->uiSettings.overlayImagesCount = 2;
  overlay->uiSettings.canvasRenderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  // The object has the right tag but no Camera component, which is not enough for the canvas and
  // leads to the warning.
  Make("ui")->SetTag("UI Camera");
  Tick();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot find Canvas camera with tag UI Camera"));
  EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder(), -9999);
  ASSERT_EQ(overlay->rawImages.size(), 2u);
  // Opacity goes into the alpha of every image, while the colour stays white so that the picture
  // is not tinted.
  overlay->SetOpacity(0.25f);
  for (const auto& image : overlay->rawImages) {
    EXPECT_EQ(image->gameObject()->layer(), 5);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 0.25f}));
  }
}

TEST_F(CameraHelpersTest, AMirrorScalesThePictureFromNormalThroughCollapsedToTurnedOver) {
  struct Case {
    float strength;
    float scale;  // of a point's place from the middle of the view
  };
  Camera* camera = MainCamera();
  camera->transform()->SetPosition({0, 0, -10});
  const Vector3 point{1, 2, 0};
  // Measured before the mirror is added, as the unmirrored place that each case is scaled from.
  const Vector3 natural = camera->WorldToViewportPoint(point);
  auto* mirror = camera->gameObject()->AddComponent<MirrorCamera>();
  // The scale is 1 - 2 * strength on both axes: 0.25 gives 0.5, 0.5 collapses the picture onto the
  // middle, and 1 gives -1, turned over.
  for (const Case c : {Case{0, 1}, Case{0.25f, 0.5f}, Case{0.5f, 0}, Case{0.75f, -0.5f}, Case{1, -1}}) {
    SCOPED_TRACE(c.strength);
    mirror->SetMirrorStrength(c.strength);
    Tick();
    const Vector3 seen = camera->WorldToViewportPoint(point);
    EXPECT_NEAR(seen.x - 0.5f, (natural.x - 0.5f) * c.scale, 1e-5f);
    EXPECT_NEAR(seen.y - 0.5f, (natural.y - 0.5f) * c.scale, 1e-5f);
  }
  // Strength is clamped to the range from 0 to 1.
  mirror->SetMirrorStrength(1.5f);
  EXPECT_EQ(mirror->MirrorStrength(), 1);
  mirror->SetMirrorStrength(-0.2f);
  EXPECT_EQ(mirror->MirrorStrength(), 0);
  // Back to full strength for one frame, so that a custom projection is in force for disabling to
  // remove.
  mirror->SetMirrorStrength(1);
  Tick();
  mirror->SetEnabled(false);
  EXPECT_FALSE(camera->hasCustomProjection());
}

TEST_F(CameraHelpersTest, TheOrthographicViewSpansTheRectanglesHeight) {
  engine::GameObject* go = Make("ui camera");
  go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographic(true);
  engine::GameObject* panel = world().CreateGameObject<engine::RectTransform>("panel", go);
  auto* rect = static_cast<engine::RectTransform*>(panel->transform());
  rect->SetSizeDelta({800, 500});
  engine::GameObject* tall = world().CreateGameObject<engine::RectTransform>("tall", panel);
  // The child is taller than its panel and decides the result: 600 * 0.01 = 6 units, and the
  // orthographic size is half of that, 3. The panel alone would give 2.5.
  static_cast<engine::RectTransform*>(tall->transform())->SetSizeDelta({10, 600});
  engine::GameObject* hidden = world().CreateGameObject<engine::RectTransform>("hidden", panel);
  static_cast<engine::RectTransform*>(hidden->transform())->SetSizeDelta({10, 5000});
  // Inactive rectangles do not count; this one would raise the size to 25.
  hidden->SetActive(false);
  auto* sizer = go->AddComponent<CameraOrthoSizeByRectTransform>();
  Tick();
  EXPECT_EQ(camera->orthographicSize(), 5) << "without a rectangle the size stays";
  sizer->targetRectTransform = rect;
  Tick();
  EXPECT_NEAR(camera->orthographicSize(), 3, 1e-4f);
}

TEST_F(CameraHelpersTest, TheVideoTriggerHasOneHandlerOfEachKindWhileEnabled) {
  auto* player = Make("video")->AddComponent<engine::VideoPlayer>();
  player->length = 0.5f;
  engine::GameObject* go = Make("trigger");
  // Kept inactive until the player and the listeners are set, since the trigger attaches its
  // handlers when enabled.
  go->SetActive(false);
  auto* trigger = go->AddComponent<VideoPlayerEventTrigger>();
  trigger->videoPlayer = player;
  std::vector<std::string> events;
  trigger->onStarted.AddListener([&] { events.push_back("started"); });
  trigger->onLoopPointReached.AddListener([&] { events.push_back("end"); });
  go->SetActive(true);
  // Going off and on again must not leave a second set of handlers, which would record each event
  // twice.
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  player->Play();
  // One second outlasts the half-second video, so its end is reached within the run.
  world().RunFor(1, 0.25f);
  EXPECT_THAT(events, testing::ElementsAre("started", "end"));
  trigger->SetEnabled(false);
  // The video plays through once more, but a disabled trigger passes nothing on and the count
  // stays at 2.
  player->Play();
  world().RunFor(1, 0.25f);
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace camera_helpers_test
}  // namespace wx

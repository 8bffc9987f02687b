// The quality levels: the agent's changes, the level slider, the step down on a low frame rate,
// the view distance by level and the fog kept to it; and the post-processing exposers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/post_processing.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "media/camera/post_process_volume_exposurer.h"
#include "media/camera/quality_level_slider.h"
#include "media/camera/quality_settings_agent.h"

namespace wx {
namespace quality_levels_test {

using engine::Camera;

// Changes the quality level, frame rate or camera of a test world and checks what the components
// listening to them do. The settings live in the world, not in the components, so quality() gives
// tests and components the same object. Derived fixtures add one component each, already wired:
// the low frame rate step, the level slider, or a post-processing volume with its profile. Some
// effects come within the call that changes a level, while fog, focus and frame rate need frames
// to run.
class QualityLevelsTest : public engine::testing::EngineTest {
 protected:
  engine::QualitySettings& quality() { return engine::QualitySettings::Of(world()); }
  Camera* MainCamera() {
    engine::GameObject* go = Make("Main Camera");
    // The tag is what lets components find this camera as the main one.
    go->SetTag(std::string(Camera::kMainCameraTag));
    return go->AddComponent<Camera>();
  }
};

TEST_F(QualityLevelsTest, TheAgentChangesLevelsVerticalSyncAndDetail) {
  auto* agent = Make("agent")->AddComponent<QualitySettingsAgent>();
  agent->SetQualityLevel(3);
  EXPECT_TRUE(quality().lastChangeWasExpensive());
  // The argument says whether costly changes may be applied, and the settings remember it: true
  // after the plain set above, false after this step from 3 to 2.
  agent->DecreaseLevel(false);
  EXPECT_EQ(quality().GetQualityLevel(), 2);
  EXPECT_FALSE(quality().lastChangeWasExpensive());
  // The fraction is cut off, not rounded: 1.9 gives 1.
  agent->SetVSyncCount(1.9f);
  EXPECT_EQ(engine::Display::Of(world()).vSyncCount, 1);
  agent->SetVSyncCountToEverySecondVBlank();
  EXPECT_EQ(engine::Display::Of(world()).vSyncCount, 2);
  // A negative bias is held at 0.
  agent->SetLodBias(-1);
  EXPECT_EQ(quality().lodBias, 0);
}

class LowFpsTest : public QualityLevelsTest {
 protected:
  LowFpsTest() {
    // Starts at 3 so that there is room to fall, and before the component exists, so this change
    // cannot be counted as one of its own.
    quality().SetQualityLevel(3);
    step = Make("fps")->AddComponent<DecreaseQualityLevelOnLowFps>();
    step->onQualityDecreased.AddListener([this](int level) { decreasedTo.push_back(level); });
  }
  // Frames of that rate for that long.
  void Run(float fps, float seconds) { world().RunFor(seconds, 1 / fps); }
  DecreaseQualityLevelOnLowFps* step;
  std::vector<int> decreasedTo;
};

TEST_F(LowFpsTest, TenHalfSecondsBelowTwentyFramesPerSecondLowerTheLevelByOne) {
  // Frames at 8 per second last 0.125 seconds, four to a half-second. 4.75 seconds complete nine
  // half-seconds and half of the tenth, and the next two frames complete it.
  Run(8, 4.75f);
  EXPECT_EQ(quality().GetQualityLevel(), 3);
  Run(8, 0.25f);
  EXPECT_EQ(quality().GetQualityLevel(), 2);
  EXPECT_FALSE(quality().lastChangeWasExpensive());
  EXPECT_THAT(decreasedTo, testing::ElementsAre(2));
  // The 5.0 seconds in the message are ten half-seconds.
  EXPECT_EQ(logs().Texts(engine::LogType::Log),
            std::vector<std::string>{"Quality level decreased to 2, because FPS lower than 20.0 for 5.0 seconds."});
}

TEST_F(LowFpsTest, AShortOrInterruptedDipAndLevelZeroLowerNothing) {
  // Nine low half-seconds on each side of the good one make eighteen in all, but never ten in a
  // row.
  Run(8, 4.5f);
  Run(32, 0.5f);
  Run(8, 4.5f);
  EXPECT_EQ(quality().GetQualityLevel(), 3) << "a half-second at 32 frames per second starts the count again";
  // Paused game time counts nothing.
  world().time().SetTimeScale(0);
  Run(8, 5);
  world().time().SetTimeScale(1);
  // Nine low half-seconds came just before the pause, so a reading of 0 means that none of them is
  // carried over it.
  EXPECT_EQ(step->lowFpsDuration, 0);
  quality().SetQualityLevel(0);
  // Twelve seconds is more than twice the time needed for a step, yet the lowest level has nothing
  // below it and the event stays silent as well.
  Run(4, 12);
  EXPECT_EQ(quality().GetQualityLevel(), 0);
  EXPECT_TRUE(decreasedTo.empty());
}

TEST_F(QualityLevelsTest, TheViewDistanceFollowsTheLevelAsAFarPlaneOrAsLayerDistances) {
  Camera* camera = MainCamera();
  camera->SetFarClipPlane(250);
  auto* farClip = camera->gameObject()->AddComponent<CameraFarClipByQualityLevel>();
  // Adding the component applies the present level at once. Level 2 then gives back the 250 the
  // camera had before, so the component must keep that value when it lowers the plane.
  EXPECT_EQ(camera->farClipPlane(), 30);
  quality().SetQualityLevel(2);
  EXPECT_EQ(camera->farClipPlane(), 250);

  farClip->setLayerCullDistances = true;
  // The list is indexed by level, so level 1 takes 60. In this mode the distance goes to the
  // layers and the far plane keeps its 250; layer 9 is left out and stays at 0.
  farClip->farClipByQualityLevels = {30, 60, 90};
  quality().SetQualityLevel(1);
  EXPECT_EQ(camera->farClipPlane(), 250);
  EXPECT_EQ(camera->layerCullDistances[0], 60);
  EXPECT_EQ(camera->layerCullDistances[9], 0);
  EXPECT_EQ(camera->layerCullDistances[31], 60);
  // Once disabled it no longer follows: level 2 would bring 90, but the last distance stays.
  farClip->SetEnabled(false);
  quality().SetQualityLevel(2);
  EXPECT_EQ(camera->layerCullDistances[0], 60);
}

TEST_F(QualityLevelsTest, LinearFogKeepsItsShareOfTheMainCamerasViewDistance) {
  struct Case {
    bool fromLayer;
    float start, end;
  };
  engine::RenderSettings& settings = engine::RenderSettings::Of(world());
  Camera* camera = MainCamera();
  camera->SetFarClipPlane(40);
  auto* fog = Make("fog")->AddComponent<FogByCameraFarClip>();
  // The fog starts at 20 of 80, a quarter of its end. With a far plane of 40 the end becomes 40
  // and the start 10. Read from the layer instead, the distance is 0, as no layer distance was
  // set, and both follow it to 0.
  for (const Case c : {Case{false, 10, 40}, Case{true, 0, 0}}) {
    // Set anew for each case, because the component overwrites both distances and the share is
    // taken from them.
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = 20;
    settings.fogEndDistance = 80;
    fog->getFarClipFromLayer = c.fromLayer;
    Tick();
    EXPECT_EQ(settings.fogStartDistance, c.start) << c.fromLayer;
    EXPECT_EQ(settings.fogEndDistance, c.end) << c.fromLayer;
  }
  settings.fogMode = engine::FogMode::Exponential;
  settings.fogEndDistance = 80;
  Tick();
  EXPECT_EQ(settings.fogEndDistance, 80) << "only linear fog follows";
}

class QualityLevelSliderTest : public QualityLevelsTest {
 protected:
  QualityLevelSliderTest() {
    quality().SetNames({"Low", "Medium", "High", "Ultra"});
    engine::GameObject* go = Make("quality");
    // Kept inactive until the references and names are filled in, since the slider is set up when
    // the component is enabled.
    go->SetActive(false);
    slider = world().CreateGameObject<engine::RectTransform>("slider", go)->AddComponent<engine::Slider>();
    text = world().CreateGameObject<engine::RectTransform>("name", go)->AddComponent<engine::Text>();
    auto* displayer = text->gameObject()->AddComponent<GenericTextDisplayer>();
    levels = go->AddComponent<QualityLevelSlider>();
    levels->slider = slider;
    levels->levelNameDisplayer = displayer;
    // Three names for four levels on purpose, so that level 3 has none of its own.
    levels->levelNames = {LocalizedText("Fast"), LocalizedText("Balanced"), LocalizedText("Fine")};
    levels->qualityLevelChangedBySet.AddListener([this](int level) { changedTo.push_back(level); });
    go->SetActive(true);
  }
  engine::Slider* slider;
  engine::Text* text;
  QualityLevelSlider* levels;
  std::vector<int> changedTo;
};

TEST_F(QualityLevelSliderTest, TheSliderSpansTheLevelsAndShowsTheirNames) {
  EXPECT_EQ(slider->minValue(), 0);
  EXPECT_EQ(slider->maxValue(), 3);
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_EQ(text->text(), "Fast");
  // As a scene binds it.
  slider->onValueChanged.AddListener([this](float value) { levels->SetQualityLevel(value); });
  struct Case {
    float value;
    const char* name;
  };
  // Each value travels from the slider through the bound listener to SetQualityLevel, which
  // changes the level, the text and the event. Level 3 is past the end of the names and shows as
  // "Lv.3".
  for (const Case c : {Case{2, "Fine"}, Case{3, "Lv.3"}, Case{1, "Balanced"}}) {
    slider->SetValue(c.value);
    EXPECT_EQ(quality().GetQualityLevel(), static_cast<int>(c.value));
    EXPECT_EQ(text->text(), c.name) << c.value;
  }
  EXPECT_THAT(changedTo, testing::ElementsAre(2, 3, 1));
  levels->SetQualityLevel(1);
  EXPECT_EQ(changedTo.size(), 3u) << "the current level changes nothing";
  // Halves go to the even level; 3.5 asks for level 4, which the engine takes to its last one.
  levels->SetQualityLevel(2.5f);
  EXPECT_EQ(quality().GetQualityLevel(), 2);
  levels->SetQualityLevel(3.5f);
  EXPECT_EQ(quality().GetQualityLevel(), 3);
}

TEST_F(QualityLevelSliderTest, ALevelOutsideTheRangeIsClampedWhenTheSliderIsEnabled) {
  // The range is checked on enabling, so the level and range are changed while the object is off.
  levels->gameObject()->SetActive(false);
  levels->levelRangeMin = 1;
  quality().SetQualityLevel(0);
  levels->gameObject()->SetActive(true);
  EXPECT_EQ(quality().GetQualityLevel(), 1);
  // The log takes the engine's name for the level, "Low", and not the displayed "Fast".
  EXPECT_EQ(
      logs().Texts(engine::LogType::Log),
      (std::vector<std::string>{"Current quality level 0 (Low) is out of QualityLevelSlider range (1~999). Clamp it.",
                                "Quality level is clamped to 1"}));
}

class PostProcessingTest : public QualityLevelsTest {
 protected:
  // The profile starts without overrides, so each test decides which effects exist and when they
  // appear.
  PostProcessingTest() {
    profile = world().resources().Create<engine::VolumeProfile>();
    volume = Make("volume")->AddComponent<engine::PostProcessVolume>();
    volume->profile = profile;
  }
  engine::VolumeProfile* profile;
  engine::PostProcessVolume* volume;
};

TEST_F(PostProcessingTest, TheExposerReadsNothingWithoutAnOverrideAndFindsOneAddedLater) {
  auto* exposer = volume->gameObject()->AddComponent<PostProcessVolumeExposurer>();
  // With no bloom in the profile the value is dropped, not stored for later. The same call works
  // once bloom is added, so a failed lookup must not be remembered.
  exposer->SetBloomIntensitty(2);
  EXPECT_EQ(exposer->BloomIntensitty(), 0);
  engine::Bloom* bloom = profile->Add<engine::Bloom>(world());
  exposer->SetBloomIntensitty(2);
  EXPECT_EQ(bloom->intensity.value, 2);
  EXPECT_FALSE(bloom->intensity.overrideState) << "the profile's choice to override stays its own";
  exposer->SetWeight(0.5f);
  EXPECT_EQ(volume->weight, 0.5f);
  exposer->SetDofHighQualitySampling(true);
  EXPECT_FALSE(exposer->DofHighQualitySampling());
  // An object without a volume reads as weight 0 instead of failing.
  auto* alone = Make("alone")->AddComponent<PostProcessVolumeExposurer>();
  EXPECT_EQ(alone->Weight(), 0);
}

TEST_F(PostProcessingTest, TheDepthOfFieldFocusesOnItsTargetInFrontOfTheMainCamera) {
  engine::DepthOfField* dof = profile->Add<engine::DepthOfField>(world());
  auto* focus = volume->gameObject()->AddComponent<PostProcessDofAutoDistance>();
  engine::GameObject* target = Make("target");
  focus->SetFocusTarget(target->transform());
  Tick();
  EXPECT_EQ(dof->focusDistance.value, 10) << "without a main camera the values stay";
  Camera* camera = MainCamera();
  camera->transform()->SetPosition({0, 0, -10});
  Tick();
  // The target stands at the origin and the camera ten units behind it, so the distance is 10.
  EXPECT_EQ(dof->focusDistance.value, 10);
  EXPECT_EQ(dof->gaussianStart.value, 10);
  EXPECT_EQ(dof->gaussianEnd.value, 15);
  // A negative multiplier is held at 0, which brings the focus distance to 10 x 0 = 0 at the next
  // tick.
  focus->SetFocusDistanceMultiplier(-2);
  EXPECT_EQ(focus->FocusDistanceMultiplier(), 0);
  Tick();
  EXPECT_EQ(dof->focusDistance.value, 0);
}

}  // namespace quality_levels_test
}  // namespace wx

// Shakes felt by the pads: the pad clip's strengths and fades, and the shaker that drives the
// pads' vibrators.
#include "media/shake/gamepad_vibration.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/input/gamepad_devices.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "input/gamepad/gamepad_device_vibrator.h"
#include "input/method/input_method_detector.h"
#include "media/shake/shake_sensor.h"
#include "media/shake/shake_source.h"

namespace wx {
namespace gamepad_vibration_test {

using Fade = GamepadShakeClip::SimpleVibration::Fade;

// Covers the whole path of a shake: a clip played by a source travels over the shared channel to
// the owner's sensor, whose shaker passes it to the vibrator and so to the pad's two motors. The
// members with initialisers are made before the constructor body runs, and pad is filled in by
// that body.
class GamepadVibrationTest : public engine::testing::EngineTest {
 protected:
  GamepadVibrationTest() {
    world().input().gamepads().UseDefaultSetup();
    pad = world().input().gamepads().Connect({engine::ControllerType::Joystick, "pad", {}, {}, {}});
    world().input().gamepads().GetPlayer(0)->AssignController(pad);
  }

  // A source of the clip at the pad owner's place, and the owner: a sensor keeping the largest
  // source, the pad's vibrator and the shaker.
  ShakeSource* PlayAtOwner(GamepadShakeClip* clip, float intensityScale) {
    engine::GameObject* go = Make("hit");
    // The source sleeps until its clip, channel and scale are set, so it wakes up fully
    // configured.
    go->SetActive(false);
    auto* source = go->AddComponent<ShakeSource>();
    source->shakeClip = clip;
    source->channel = channel;
    source->intensityScale = intensityScale;
    go->SetActive(true);
    return source;
  }
  engine::GameObject* Owner() {
    engine::GameObject* owner = Make("player");
    owner->SetActive(false);
    auto* sensor = owner->AddComponent<ShakeSensor>();
    // The sensor listens on the same channel object that PlayAtOwner gives its sources; this is
    // the one link between the two objects.
    sensor->channels.emplace_back(channel);
    owner->AddComponent<GamepadDeviceVibrator>()->vibrateTarget = GamepadDeviceVibrator::VibrateTarget::All;
    // Reset is called by hand, before the owner wakes, since nothing else here asks the shaker for
    // its default setup.
    owner->AddComponent<GamepadVibrationShaker>()->Reset();
    owner->SetActive(true);
    return owner;
  }
  // x is the left motor and y the right one, in the order that the clip's samples use.
  engine::Vector2 Motors() const { return {pad->leftMotorLevel(), pad->rightMotorLevel()}; }

  std::shared_ptr<engine::GamepadController> pad;
  ShakeChannel* channel = world().resources().Create<ShakeChannel>("pads");
  GamepadShakeClip* clip = world().resources().Create<GamepadShakeClip>("hit rumble");
};

TEST_F(GamepadVibrationTest, ALinearFadeRisesToItsFullStrengthHoldsAndFallsAway) {
  Fade fade;
  fade.fadeType = Fade::FadeType::Linear;
  fade.inCompleteProgress = 0.2f;
  fade.outStartProgress = 0.5f;
  struct Case {
    float progress, scale;
  };
  // The rise is progress / 0.2, so 0.1 gives 0.5. The fall is (1 - progress) / (1 - 0.5), so 0.75
  // gives 0.5 as well. Between 0.2 and 0.5 the scale stays at 1, both ends included.
  for (const Case c :
       {Case{0, 0}, Case{0.1f, 0.5f}, Case{0.2f, 1}, Case{0.35f, 1}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{1, 0}}) {
    EXPECT_NEAR(fade.GetIntensityScale(c.progress), c.scale, 1e-5f) << c.progress;
  }
  // A fade-out that starts at the very end leaves nothing past it; the other kinds hold.
  fade.outStartProgress = 1;
  // Taken as a plain ratio, the fall would be 0 / 0 here, since neither the fade nor the progress
  // has anything left. The expected result is full strength.
  EXPECT_EQ(fade.GetIntensityScale(1), 1);
  fade.fadeType = Fade::FadeType::Curve;
  // The curve hasn't been set at this point, and a Curve fade then leaves the strength at 1.
  EXPECT_EQ(fade.GetIntensityScale(0.1f), 1);
  // Only a Curve fade keeps its curve when saved.
  fade.scaleByProgress = engine::AnimationCurve{{0, 1}, {1, 0}};
  // OnBeforeSerialize changes the fade itself: the two keys survive under Curve and are cleared
  // from the live object under Constant.
  fade.OnBeforeSerialize();
  EXPECT_EQ(fade.scaleByProgress.keys().size(), 2u);
  fade.fadeType = Fade::FadeType::Constant;
  fade.OnBeforeSerialize();
  EXPECT_TRUE(fade.scaleByProgress.keys().empty());
}

TEST_F(GamepadVibrationTest, AHitRumblesThePadAtItsScaleForTheClipsLengthAndThenStops) {
  engine::GameObject* owner = Owner();
  // Neither Owner nor this test sets the blend mode directly, yet Max is needed: with it,
  // overlapping hits give the strongest one and not their sum.
  EXPECT_EQ(owner->GetComponent<ShakeSensor>()->intensityBlendMode, ShakeSensor::IntensityBlendMode::Max);
  PlayAtOwner(clip, 0.6f);
  Tick(0.05f);
  Tick(0.05f);
  EXPECT_NEAR(Motors().x, 0.6f, 1e-5f);
  EXPECT_NEAR(Motors().y, 0.6f, 1e-5f);
  // The clip keeps its default length. It still rumbles 0.4 s after the hit and is silent by 0.6
  // s, so its end lies in between.
  world().RunFor(0.3f, 0.05f);
  EXPECT_NEAR(Motors().x, 0.6f, 1e-5f);
  world().RunFor(0.2f, 0.05f);
  EXPECT_EQ(Motors(), engine::Vector2::zero);
}

TEST_F(GamepadVibrationTest, ThePadFallsSilentInSlowMotionAndWhenItsShakerGoes) {
  struct Case {
    const char* what;
    void (*act)(engine::World&, engine::GameObject& owner);
  };
  // These lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  // At a scale of 0.05 time still runs, so silence there comes from the slowness itself and not
  // from a halt.
  const Case cases[] = {
      {"time scaled to 0.05", [](engine::World& w, engine::GameObject&) { w.time().SetTimeScale(0.05f); }},
      {"time stopped", [](engine::World& w, engine::GameObject&) { w.time().SetTimeScale(0); }},
      {"owner disabled", [](engine::World&, engine::GameObject& owner) { owner.SetActive(false); }},
      {"shaker destroyed",
       [](engine::World&, engine::GameObject& owner) {
         engine::DestroyImmediate(owner.GetComponent<GamepadVibrationShaker>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two cases leave the time scale changed, so it is restored before a new owner and
    // source are made.
    world().time().SetTimeScale(1);
    engine::GameObject* owner = Owner();
    ShakeSource* source = PlayAtOwner(clip, 1);
    // Looping keeps the clip from ending by itself, so the silence checked below can only follow
    // from the case's own act. The assertion on full strength before it makes sure there was
    // something to silence.
    source->loop = true;
    Tick(0.05f);
    Tick(0.05f);
    ASSERT_EQ(Motors(), (engine::Vector2{1, 1}));
    c.act(world(), *owner);
    Tick(0.05f);
    EXPECT_EQ(Motors(), engine::Vector2::zero);
    engine::DestroyImmediate(owner);
    // The looping source has to go too; it would still be playing on the shared channel in the
    // next case.
    engine::DestroyImmediate(source->gameObject());
  }
}

TEST_F(GamepadVibrationTest, APadOfItsOwnKindTakesWhatItsOverrideSetsAndTheRestFromTheDefault) {
  // At 1.5 of a length of 2 the progress is 0.75, halfway down the fall from 0.5 to 1, so the
  // default strength of 1 is sampled as 0.5.
  clip->defaultVibration.length = 2;
  clip->defaultVibration.fade.fadeType = Fade::FadeType::Linear;
  clip->defaultVibration.fade.outStartProgress = 0.5f;
  clip->ps5.overrideIntensity = true;
  clip->ps5.intensity.seperateMotors = true;
  clip->ps5.intensity.motorIntensity = 0.4f;
  clip->ps5.intensity.rightMotorIntensity = 0.8f;
  EXPECT_EQ(clip->Sample(1.5f, nullptr), (engine::Vector3{0.5f, 0.5f, 0})) << "no detector: the default";

  auto* detector = Make("detector")->AddComponent<InputMethodDetector>();
  detector->SetOverrideInputMethod(InputMethod::JoystickPS5);
  // The PS5 override sets only the intensity, so length and fade still come from the default. The
  // motors then give 0.4 * 0.5 = 0.2 on the left and 0.8 * 0.5 = 0.4 on the right.
  EXPECT_EQ(clip->Length(), 2);
  const engine::Vector3 sample = clip->Sample(1.5f, nullptr);
  EXPECT_NEAR(sample.x, 0.2f, 1e-5f);
  EXPECT_NEAR(sample.y, 0.4f, 1e-5f);
  detector->SetOverrideInputMethod(InputMethod::JoystickPS4);
  EXPECT_EQ(clip->Sample(1.5f, nullptr), (engine::Vector3{0.5f, 0.5f, 0})) << "an override that sets nothing";
}

TEST_F(GamepadVibrationTest, AStereoSourceOnTheLeftRumblesTheLeftMotorMore) {
  Owner();
  ShakeSource* source = PlayAtOwner(clip, 1);
  source->loop = true;
  source->spacialBlendType = ShakeSource::SpacialBlendType::Stereo;
  // The owner stays at its default place, so x = -8 puts the source on its left. The right motor
  // is weaker but must not fall silent.
  source->transform()->SetPosition({-8, 0, 0});
  Tick(0.05f);
  Tick(0.05f);
  EXPECT_GT(Motors().x, Motors().y);
  EXPECT_GT(Motors().y, 0);
}

}  // namespace gamepad_vibration_test
}  // namespace wx

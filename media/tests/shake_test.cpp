// Shakes: sources playing clips, sensors blending what they hear, and the shakers' effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "media/shake/shake_clips.h"
#include "media/shake/shake_sensor.h"
#include "media/shake/shake_source.h"

namespace wx {
namespace shake_test {

using engine::Vector3;

// Compares axis by axis, so a failure names the axis that is off and by how much.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ShakeTest : public engine::testing::EngineTest {
 protected:
  // Source and Sensor both use this one channel, so by default every sensor in a test hears every
  // source. A test that wants a source unheard has to change its channel.
  ShakeChannel* channel = world().resources().Create<ShakeChannel>("camera shakes");

  CurveShakeClip* Clip() { return world().resources().Create<CurveShakeClip>("hit"); }
  // A clip at a steady strength along those axes.
  CurveShakeClip* SteadyClip(Vector3 axes) {
    CurveShakeClip* clip = Clip();
    clip->axisIntensity = axes;
    // The curve stays at 1 from start to end, so the strength does not depend on the moment it is
    // read and the tests can expect exact numbers.
    clip->intensityScaleByNormalizedTime = engine::AnimationCurve{{0, 1}, {1, 1}};
    return clip;
  }
  ShakeSource* Source(ShakeClip* clip, Vector3 at = Vector3::zero, bool loop = false) {
    engine::GameObject* go = Make("source");
    // A source starts to play when it is enabled, so the clip, channel and loop flag are set while
    // the object is still off.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* source = go->AddComponent<ShakeSource>();
    source->shakeClip = clip;
    source->channel = channel;
    source->loop = loop;
    go->SetActive(true);
    return source;
  }
  // The channel and blend mode are set on a sensor that is already awake. It picks them up as
  // frames run, which is why the tests tick before reading its intensity.
  ShakeSensor* Sensor(ShakeSensor::IntensityBlendMode mode = ShakeSensor::IntensityBlendMode::Add) {
    auto* sensor = Make("sensor")->AddComponent<ShakeSensor>();
    sensor->channels.emplace_back(channel);
    sensor->intensityBlendMode = mode;
    return sensor;
  }
};

TEST_F(ShakeTest, TheDefaultCurveClipFallsFromItsFullStrengthToNothingOverItsLengthTimesTheLengthScale) {
  struct Case {
    float lengthScale;
    float seconds;
  };
  for (const Case c : {Case{1, 0.5f}, Case{2, 1}}) {
    SCOPED_TRACE(c.lengthScale);
    ShakeSource* source = Source(Clip());
    source->intensityScale = 3;
    source->lengthScale = c.lengthScale;
    EXPECT_TRUE(source->IsPlaying()) << "it plays on being enabled";
    Tick(0.01f);
    // After a single frame the curve has barely begun to fall, and the tolerance of 0.01 covers
    // that. The default clip shakes along y only.
    ExpectNear(source->ShakeIntensity(), {0, 3, 0}, 0.01f);
    const float firstY = source->ShakeIntensity().y;
    world().RunFor(c.seconds / 2 - 0.01f, 0.01f);
    EXPECT_LT(source->ShakeIntensity().y, firstY);
    EXPECT_TRUE(source->IsPlaying());
    // For the clip of 0.5 s this brings the total to 0.01 + 0.24 + 0.23 = 0.48 s, just short of
    // the end. The 0.03 s after it pass the end at 0.51 s.
    world().RunFor(c.seconds / 2 - 0.02f, 0.01f);
    EXPECT_TRUE(source->IsPlaying());
    world().RunFor(0.03f, 0.01f);
    EXPECT_FALSE(source->IsPlaying());
    // A source that has run out is fully reset: no intensity left over and its play time back at
    // 0.
    EXPECT_EQ(source->ShakeIntensity(), Vector3::zero);
    EXPECT_EQ(source->PlayTime(), 0);
  }
}

TEST_F(ShakeTest, SensorsAddTheSourcesOfTheirChannelsOrKeepTheLargestPerAxis) {
  Source(SteadyClip({1, 0, 0}), Vector3::zero, true);
  Source(SteadyClip({0.5f, 2, 0}), Vector3::zero, true);
  ShakeSource* elsewhere = Source(SteadyClip({7, 7, 7}), Vector3::zero, true);
  // Moved to another channel, this source must go unheard. If it were heard, every axis would show
  // its 7.
  elsewhere->channel = world().resources().Create<ShakeChannel>("other");
  ShakeSensor* adding = Sensor(ShakeSensor::IntensityBlendMode::Add);
  ShakeSensor* largest = Sensor(ShakeSensor::IntensityBlendMode::Max);
  // Two frames are run so that the sensors' result does not depend on whether sources or sensors
  // update first.
  Tick(0.1f);
  Tick(0.1f);
  // On x the two strengths are 1 and 0.5: added they make 1.5, and the larger is 1. On y only the
  // second source contributes, so both modes give 2.
  ExpectNear(adding->ShakeIntensity(), {1.5f, 2, 0});
  ExpectNear(largest->ShakeIntensity(), {1, 2, 0});

  // Targets of its own replace the global sources, and only those that play are heard.
  ShakeSource* own = Source(SteadyClip({0, 0, 4}), Vector3::zero, true);
  ShakeSource* stopped = Source(SteadyClip({0, 9, 0}), Vector3::zero, true);
  stopped->playOnAwake = false;
  // The source began playing when it was enabled, so clearing playOnAwake afterwards is not enough
  // and it has to be stopped as well.
  stopped->Stop();
  adding->targets = {own, stopped};
  Tick(0.1f);
  Tick(0.1f);
  ExpectNear(adding->ShakeIntensity(), {0, 0, 4});
}

TEST_F(ShakeTest, ASourceIsFeltFullyWithinItsMinimumDistanceAndNotAtAllFromItsMaximum) {
  struct Case {
    float distance;
    float weight;
  };
  ShakeSource* source = Source(SteadyClip({0, 1, 0}), Vector3::zero, true);
  // The weight is 1 up to 5 and falls in a straight line to 0 at 20: at 12.5 it is (20 - 12.5) /
  // 15 = 0.5.
  for (const Case c : {Case{3, 1}, Case{5, 1}, Case{12.5f, 0.5f}, Case{20, 0}, Case{25, 0}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(source->GetShakeDistanceScaleAtPosition({0, 0, c.distance}), c.weight, 1e-6f);
  }
  source->is3D = false;
  // Without 3D, distance plays no part, so 25 gives full weight even though it lies beyond the
  // maximum.
  EXPECT_EQ(source->GetShakeDistanceScaleAtPosition({0, 0, 25}), 1);
}

TEST_F(ShakeTest, AStereoSourceFeedsTheSideItStandsOn) {
  struct Case {
    Vector3 at;
    // The left share comes back in x and the right share in y. The two add up to m: a source
    // directly to the right gives m / 4 = 0.5 to the left and 3m / 4 = 1.5 to the right, and one
    // ahead or above gives 1 to each.
    float left, right;
  };
  // The intensity (0, 3, 0) at distance 10 is felt with a weight of 2/3: m = 2.
  const Case cases[] = {{{10, 0, 0}, 0.5f, 1.5f}, {{0, 0, 10}, 1, 1}, {{-10, 0, 0}, 1.5f, 0.5f}, {{0, 10, 0}, 1, 1}};
  ShakeSensor* sensor = Sensor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.ToString());
    ShakeSource* source = Source(SteadyClip({0, 3, 0}), c.at, true);
    source->spacialBlendType = ShakeSource::SpacialBlendType::Stereo;
    // One frame lets the source sample its clip, as the query scales the current intensity and
    // does not sample anew.
    Tick(0.1f);
    ExpectNear(source->GetShakeIntensityAtPosition(sensor->transform()), {c.left, c.right, 0});
    engine::DestroyImmediate(source->gameObject());
  }
}

TEST_F(ShakeTest, TheSpeedScaleIsTheInverseOfTheLengthScaleWithZeroForTheLargestFloat) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  struct Case {
    float speed, lengthScale;
  };
  ShakeSource* source = Source(Clip());
  // The inverse of 0 would be infinity, so the largest float stands in for it, and that value maps
  // back to exactly 0. Reading the speed back must return what was set, also at both ends.
  for (const Case c : {Case{2, 0.5f}, Case{0.25f, 4}, Case{0, kLargest}, Case{kLargest, 0}}) {
    SCOPED_TRACE(c.speed);
    source->SetSpeedScale(c.speed);
    EXPECT_EQ(source->lengthScale, c.lengthScale);
    EXPECT_EQ(source->SpeedScale(), c.speed);
  }
}

// Game time stopped holds a shake where it is; one on real time goes on.
TEST_F(ShakeTest, AShakeOnGameTimeHoldsWhileTimeStandsStillAndOneOnRealTimeGoesOn) {
  ShakeSource* onGameTime = Source(Clip());
  ShakeSource* onRealTime = Source(Clip());
  onRealTime->ignoreTimeScale = true;
  Tick(0.1f);
  const Vector3 held = onGameTime->ShakeIntensity();
  world().time().SetTimeScale(0);
  // With the time scale at 0, the 0.2 s pass only in real time: one source stays at 0.1 s and the
  // other reaches 0.3 s.
  world().RunFor(0.2f, 0.1f);
  ExpectNear(onGameTime->ShakeIntensity(), held);
  EXPECT_NEAR(onGameTime->PlayTime(), 0.1f, 1e-5f);
  EXPECT_NEAR(onRealTime->PlayTime(), 0.3f, 1e-5f);
  // Real time now stands at 0.6 s, past the 0.5 s of the clip, so only the source on real time has
  // finished.
  world().RunFor(0.3f, 0.1f);
  EXPECT_TRUE(onGameTime->IsPlaying());
  EXPECT_FALSE(onRealTime->IsPlaying());
}

TEST_F(ShakeTest, TheTimeFreezeShakerStopsGameTimeWhileItsSensorFeelsAFullShake) {
  Make("time scaler")->AddComponent<TimeScaler::TimeScalerUpdater>();
  Source(SteadyClip({0, 1, 0}), Vector3::zero, true);
  ShakeSensor* sensor = Sensor();
  engine::GameObject* go = Make("freezer");
  // The sensor is set before the shaker wakes, since a shaker that wakes without one logs a
  // warning.
  go->SetActive(false);
  go->AddComponent<TimeFreezeShaker>()->sensor = sensor;
  go->SetActive(true);
  // Once game time stops, the source's own clock stops too, and the flat curve keeps it at full
  // strength. The freeze therefore lasts until the shaker is switched off.
  world().RunFor(0.3f, 0.1f);
  EXPECT_EQ(world().time().timeScale(), 0);
  go->SetActive(false);
  Tick(0.1f);
  EXPECT_EQ(world().time().timeScale(), 1);
}

TEST_F(ShakeTest, AnOffsetShakerMovesItsObjectByTheTotalAndBackWhenTheShakeEnds) {
  ShakeSource* source = Source(Clip());
  source->intensityScale = 10;
  ShakeSensor* sensor = Sensor();
  engine::GameObject* rig = Make("rig");
  rig->SetActive(false);
  rig->transform()->SetLocalPosition({1, 2, 3});
  auto* shaker = rig->AddComponent<OffsetShaker>();
  shaker->sensor = sensor;
  rig->SetActive(true);
  Tick(0.01f);
  Tick(0.01f);
  // The rig started at y = 2, so the shake has moved it by more than 0.9. The offset is added to
  // its own position and does not replace it.
  EXPECT_GT(rig->transform()->localPosition().y, 2.9f);
  // 0.6 s is longer than the clip's 0.5 s, so the offset is back to zero and the rig must stand
  // exactly where it began.
  world().RunFor(0.6f, 0.05f);
  ExpectNear(rig->transform()->localPosition(), {1, 2, 3});
  EXPECT_EQ(sensor->Shakers().size(), 1u);
  // The shaker put itself on the sensor's list when it was enabled. Adding it again is refused
  // with a warning, so a single removal on disabling leaves the list empty.
  sensor->AddShaker(shaker);
  rig->SetActive(false);
  EXPECT_TRUE(sensor->Shakers().empty());
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{
                "rig (OffsetShaker) is already in sensor (ShakeSensor)'s shakers List. Cannot add it again."});

  Make("loose", Make("holder"))->AddComponent<ScaleShaker>();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "holder/loose Shaker.Sensor is null!"));
}

TEST_F(ShakeTest, AnInstanceIsACopyOnTheSameObjectThatPlaysAlongsideAndIsRemovedAtTheClipsEnd) {
  ShakeSource* source = Source(Clip());
  source->playOnAwake = false;
  // The original is silenced, so whatever the sensor feels below comes from the instance alone.
  source->Stop();
  ShakeSensor* sensor = Sensor();
  // Intensity 4 and length scale 2: the clip of 0.5 s plays for 1 s.
  ShakeSource* instance = source->PlayInstance(source->shakeClip.get(), 4, 2);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->gameObject(), source->gameObject());
  EXPECT_EQ(instance->channel, source->channel);
  EXPECT_TRUE(instance->IsPlaying());
  Tick(0.01f);
  Tick(0.01f);
  EXPECT_NEAR(sensor->ShakeIntensity().y, 4, 0.01f);
  const engine::Ref<ShakeSource> held(instance);
  // With the two frames before it this makes 0.97 s, still inside the 1 s. The 0.05 s that follow
  // end at 1.02 s, when the instance has been removed.
  world().RunFor(0.95f, 0.01f);
  EXPECT_TRUE(held);
  world().RunFor(0.05f, 0.01f);
  EXPECT_FALSE(held) << "removed after its length times its length scale";
  // The original is the only source left, so the instance has also gone from the global list that
  // sensors draw on.
  EXPECT_EQ(ShakeSource::GlobalInstances().size(), 1u);
  EXPECT_EQ(source->PlayInstance(nullptr, 1, 1), nullptr);
}

TEST_F(ShakeTest, EverySourceHearsItsOwnNoiseAndADestroyedSourceLeavesNoSeedBehind) {
  auto* noise = world().resources().Create<NoiseShakeClip>("rumble");
  // The loop below covers 20 * 0.05 = 1 s, far from the end of this clip, so neither the fade nor
  // a new round disturbs the samples.
  noise->length = 10;
  ShakeSource* first = Source(noise, Vector3::zero, true);
  ShakeSource* second = Source(noise, Vector3::zero, true);
  std::vector<Vector3> firstStream;
  bool differ = false;
  for (int i = 0; i < 20; ++i) {
    Tick(0.05f);
    const Vector3 a = first->ShakeIntensity(), b = second->ShakeIntensity();
    for (float v : {a.x, a.y, a.z}) EXPECT_LE(std::abs(v), 0.5f);
    // Two different noises may still meet in a single frame, so one difference over the whole run
    // is enough.
    differ = differ || a != b;
    firstStream.push_back(a);
  }
  EXPECT_TRUE(differ);
  EXPECT_EQ(noise->SeededSourceCount(), 2);
  engine::DestroyImmediate(second->gameObject());
  // The clip keeps one seed per source and drops it when that source is destroyed, so a clip that
  // outlives many sources does not gather entries.
  EXPECT_EQ(noise->SeededSourceCount(), 1);
  // What the first source hears at a time stays its own.
  EXPECT_EQ(noise->Sample(first->PlayTime(), first) * first->intensityScale, first->ShakeIntensity());

  // A clip seeded alike plays the same noise.
  auto* copy = world().resources().Create<NoiseShakeClip>("rumble");
  ShakeSource* mine = Source(copy, Vector3::zero, true);
  // Both generators are set to the same state before OnPlayBy, which gives the source its seed
  // from the clip's generator. In the other order the two sources would keep seeds drawn earlier.
  noise->random().InitState(7);
  copy->random().InitState(7);
  noise->OnPlayBy(first);
  copy->OnPlayBy(mine);
  EXPECT_EQ(noise->Sample(0.3f, first), copy->Sample(0.3f, mine));
  EXPECT_NE(noise->Sample(0.3f, first), noise->Sample(0.6f, first));
}

TEST_F(ShakeTest, TheNoiseRunsFullForMostOfTheClipAndFadesToNothingAtItsEnd) {
  auto* noise = world().resources().Create<NoiseShakeClip>("rumble");
  noise->length = 1;
  struct Case {
    float fadeIn, time, scale;
  };
  // The clip lasts 1 s and fades over its last 0.4 s: at 0.8 that leaves 0.2 / 0.4 = 0.5, and at
  // 0.7 it leaves 0.75. Fading in over 0.2 s gives 0.1 / 0.2 = 0.5 at 0.1. A fade-in of 0 means
  // full strength from time 0 and must not end in 0 / 0.
  for (const Case c : {Case{0, 0, 1}, Case{0, 0.6f, 1}, Case{0, 0.8f, 0.5f}, Case{0, 1, 0}, Case{0.2f, 0.1f, 0.5f},
                       Case{0.2f, 0.7f, 0.75f}}) {
    noise->fadeInTime = c.fadeIn;
    EXPECT_NEAR(noise->FadeScale(c.time), c.scale, 1e-5f) << c.fadeIn << " at " << c.time;
  }
}

}  // namespace shake_test
}  // namespace wx

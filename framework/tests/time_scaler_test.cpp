/*
 * Checks a registry of time scale factors whose product sets the time scale and the physics step.
 * Factors are added and removed by static calls but take effect on a Tick, which drops the invalid
 * ones, multiplies the rest and writes the result to the clock. So the tests that check the clock
 * change a factor, tick, and only then read it. The registry and the default physics step belong
 * to the current world, which lets a case start afresh in a world of its own.
 */
#include "framework/time/time_scaler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TimeScalerTest : public engine::testing::EngineTest {
 protected:
  engine::Clock& clock() { return world().time(); }
  float TimeScale() { return clock().timeScale(); }
  float FixedStep() { return clock().fixedDeltaTime(); }
  // Goes through the whole object list by name and skips null entries, as Find() returns one
  // object and would not reveal a second updater.
  int UpdaterCount() {
    const auto& objects = world().gameObjects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](engine::GameObject* go) {
      return go && go->name() == "TimeScaler Updater";
    }));
  }
};

TEST_F(TimeScalerTest, FirstUseCreatesOneUpdaterThatSurvivesSceneLoads) {
  EXPECT_EQ(UpdaterCount(), 0);
  TimeScaler::AddScale(0.5f, Make("source"));
  // Nothing matches, but it is a second use of the scaler and must not create another updater.
  TimeScaler::RemoveScaleFrom(nullptr);
  EXPECT_EQ(UpdaterCount(), 1);
  engine::GameObject* updater = world().Find("TimeScaler Updater");
  ASSERT_NE(updater, nullptr);
  EXPECT_NE(updater->GetComponent<TimeScaler::TimeScalerUpdater>(), nullptr);

  world().scenes().Register("Other", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Other").ok());
  Tick();
  // Comparing pointers shows that the same object survived, not that a new one took its place.
  EXPECT_EQ(world().Find("TimeScaler Updater"), updater);
}

TEST_F(TimeScalerTest, ProductOfTheFactorsScalesTimeAndThePhysicsStep) {
  struct Case {
    float a, b;
    float defaultStep;
    float timeScale, fixedStep;
  };
  // With a positive product the step is the product times the default, but at least 0.001: 2 x 1.5
  // x 0.02 = 0.06, and 0.5 x 0.5 x 0.02 = 0.005.
  const Case cases[] = {
      {0.5f, 0.5f, 0.02f, 0.25f, std::max(0.001f, 0.25f * 0.02f)},
      {0.5f, 0.5f, 0.03f, 0.25f, std::max(0.001f, 0.25f * 0.03f)},
      {2.f, 1.5f, 0.02f, 3.f, 0.06f},
      {0.01f, 0.01f, 0.02f, 0.0001f, 0.001f},  // bounded below, not 0.000002
      {0.f, 0.5f, 0.02f, 0.f, 0.02f},          // stopped: the default step
      {-1.f, 0.5f, 0.02f, 0.f, 0.02f},         // a negative product stops time too
  };
  for (const Case& c : cases) {
    // A new world for each case, since the factors and the captured default step would otherwise
    // carry over to the next one.
    engine::World caseWorld;
    engine::WorldScope scope(caseWorld);
    // The step configured before the scaler first reads it is its default.
    caseWorld.time().SetFixedDeltaTime(c.defaultStep);
    engine::GameObject* source = caseWorld.CreateGameObject("source");
    TimeScaler::AddScale(c.a, source);
    TimeScaler::AddScale(c.b, source);
    caseWorld.Tick(0.1f);
    EXPECT_FLOAT_EQ(caseWorld.time().timeScale(), c.timeScale) << c.a << " x " << c.b;
    EXPECT_FLOAT_EQ(caseWorld.time().fixedDeltaTime(), c.fixedStep) << c.a << " x " << c.b;
    // The default keeps the configured step although the Tick has just written a scaled one to the
    // clock.
    EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), c.defaultStep);
  }
}

TEST_F(TimeScalerTest, FactorsChangeInPlaceAndRemovingTheLastRestoresNormalSpeed) {
  engine::GameObject* source = Make("source");
  TimeScaler::Factor factor = TimeScaler::AddScale(0.5f, source);
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  // The handle shares its record with the registry, so writing the value is enough and the next
  // Tick picks it up: 0.25 x 0.02 = 0.005.
  factor->value = 0.25f;
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
  EXPECT_FLOAT_EQ(FixedStep(), 0.005f);

  TimeScaler::RemoveScale(factor);
  // Removing a factor that is already gone, or null, does nothing.
  TimeScaler::RemoveScale(factor);
  TimeScaler::RemoveScale(nullptr);
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_FLOAT_EQ(FixedStep(), 0.02f);
}

TEST_F(TimeScalerTest, TimeSetDirectlyLastsUntilTheNextFrameStep) {
  TimeScaler::AddScale(0.5f, Make("source"));
  Tick();
  clock().SetTimeScale(3);
  Tick();
  // The factor is still registered, so the Tick writes its 0.5 over the 3.
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
}

TEST_F(TimeScalerTest, RegisteringARecordChecksItAndItsSource) {
  engine::GameObject* source = Make("source");
  auto factor = std::make_shared<TimeScaler::NumberWithSource>(TimeScaler::NumberWithSource{0.5f, source});
  // Of the four calls only this one registers anything: the next repeats the same record, then
  // come a record without a source and a null handle. The scale of 0.5, not 0.25, confirms that
  // the record counts once.
  TimeScaler::AddScale(factor);
  TimeScaler::AddScale(factor);
  auto sourceless = std::make_shared<TimeScaler::NumberWithSource>(TimeScaler::NumberWithSource{0.5f, nullptr});
  TimeScaler::AddScale(sourceless);
  TimeScaler::AddScale(TimeScaler::Factor());
  EXPECT_THAT(TimeScaler::ScaleNumbers(), ElementsAre(factor));
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
}

TEST_F(TimeScalerTest, AFactorWithoutSourceIsDroppedBeforeItTakesEffect) {
  // Unlike the overload that takes a record, this one accepts a null source and lists the factor
  // until the next Tick drops it. A value of 0 would stop time if it were applied before that
  // check.
  TimeScaler::Factor factor = TimeScaler::AddScale(0.f, nullptr);
  EXPECT_THAT(TimeScaler::ScaleNumbers(), ElementsAre(factor));
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_THAT(TimeScaler::ScaleNumbers(), IsEmpty());

  // Dropping the source of a registered factor does the same.
  TimeScaler::Factor dropped = TimeScaler::AddScale(0.f, Make("source"));
  // The registry sees this through the shared record, without a call to the scaler.
  dropped->source = nullptr;
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_THAT(TimeScaler::ScaleNumbers(), IsEmpty());
}

TEST_F(TimeScalerTest, AFactorOfADestroyedSourceStaysUntilRemovedUnlessItStopsTime) {
  engine::GameObject* slow = Make("slow");
  engine::GameObject* stop = Make("stop");
  TimeScaler::Factor slowFactor = TimeScaler::AddScale(0.5f, slow);
  TimeScaler::AddScale(0.f, stop);
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 0.f);
  engine::Destroy(slow);
  engine::Destroy(stop);
  Tick();  // the sources go at the end of this frame
  // The sources were still alive when the previous frame computed its scale, so this Tick is the
  // first to find them gone.
  Tick();
  // A destroyed source is not treated like a null one: the 0.5 stays in force, giving a step of
  // 0.5 x 0.02 = 0.01, and only the factor of 0 is dropped, with a warning.
  EXPECT_THAT(TimeScaler::ScaleNumbers(), ElementsAre(slowFactor));
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(FixedStep(), 0.01f);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Removed time scale factor 0: its source was destroyed and it stopped time"));
  TimeScaler::RemoveScale(slowFactor);
  Tick();
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_FLOAT_EQ(FixedStep(), 0.02f);
}

TEST_F(TimeScalerTest, RemoveScaleFromTakesEveryFactorOfThatSourceOnly) {
  engine::GameObject* a = Make("a");
  engine::GameObject* b = Make("b");
  TimeScaler::AddScale(0.5f, a);
  TimeScaler::Factor kept = TimeScaler::AddScale(0.25f, b);
  // Puts the factor of b between two of a, so the removal has to go through the whole list and not
  // stop at the first match.
  TimeScaler::AddScale(0.5f, a);
  TimeScaler::RemoveScaleFrom(a);
  EXPECT_THAT(TimeScaler::ScaleNumbers(), ElementsAre(kept));
  // Nothing of a is left, and a second call must leave the other factor alone.
  TimeScaler::RemoveScaleFrom(a);
  EXPECT_THAT(TimeScaler::ScaleNumbers(), ElementsAre(kept));
}

TEST_F(TimeScalerTest, DefaultFixedDeltaTimeTakesOnlyPositiveValues) {
  clock().SetFixedDeltaTime(0.05f);
  EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), 0.05f);
  clock().SetFixedDeltaTime(0.01f);
  EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), 0.05f);  // captured at the first read
  TimeScaler::SetDefaultFixedDeltaTime(0.04f);
  // Zero and negative values are refused with one warning each, so the 0.04 stays.
  TimeScaler::SetDefaultFixedDeltaTime(0);
  TimeScaler::SetDefaultFixedDeltaTime(-1);
  EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), 0.04f);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Invalid value for DefaultFixedDeltaTime: 0", "Invalid value for DefaultFixedDeltaTime: -1"));
}

TEST_F(TimeScalerTest, ListingLogsEachFactorWithItsSourceAsContext) {
  engine::GameObject* source = Make("source");
  TimeScaler::AddScale(0.5f, source);
  // No Tick runs before the listing, so this factor without a source is still registered.
  TimeScaler::AddScale(2.f, nullptr);
  // Drops earlier entries, so the indices and the count below refer to the listing alone.
  logs().Clear();
  TimeScaler::LogScaleNumbers();
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("2 scale numbers", "0.5 from: source (GameObject)", "2 from: null"));
  const auto& entries = logs().entries();
  ASSERT_EQ(entries.size(), 3u);
  // Entry 0 is the count line, so the factors start at index 1. A missing source gives the context
  // 0.
  EXPECT_EQ(entries[1].contextId, source->GetInstanceID());
  EXPECT_EQ(entries[2].contextId, 0);
}

}  // namespace
}  // namespace wx

/*
 * Checks a tween's progress, value and completion at elapsed times before, within and past its
 * duration, and the events expected as that time is set. The fixture turns events into lines of
 * text in one list, so a single comparison covers their values, their number and their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/testing/fixture.h"
#include "ui/transitions/tweener.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenerTest : public engine::testing::EngineTest {
 protected:
  // Every event of the tweener, as text.
  void Listen(Tweener& tweener) {
    // The handlers write to the fixture's list through this; each tweener is a local of its test
    // body, so it is gone before the list is.
    tweener.ValueChanged.Add([this](Tweener*, float value) { events.push_back(engine::Format("value {0}", value)); });
    tweener.Completed.Add([this](Tweener*) { events.push_back("completed"); });
  }
  std::vector<std::string> events;
};

TEST_F(TweenerTest, ProgressAndValueFollowTheElapsedTime) {
  struct Case {
    float from, to, time;
    EaseType ease;
    float elapsed;
    float progress, value;
    bool completed;
  };
  // At half time easeInQuad gives 2 + 2 * 0.5 * 0.5 = 2.5, and easeOutQuad mirrors it to 3.5.
  // Elapsed times of 5 and -1 are held to progress 1 and 0.
  const Case cases[] = {
      {0, 1, 1, EaseType::linear, 0, 0, 0, false},
      {0, 1, 1, EaseType::linear, 0.25f, 0.25f, 0.25f, false},
      {2, 4, 2, EaseType::easeInQuad, 1, 0.5f, 2.5f, false},
      {2, 4, 2, EaseType::easeOutQuad, 1, 0.5f, 3.5f, false},
      {2, 4, 2, EaseType::easeInQuad, 2, 1, 4, true},
      {2, 4, 2, EaseType::easeInQuad, 5, 1, 4, true},
      {2, 4, 2, EaseType::easeInQuad, -1, 0, 2, false},
      // Without a time the tween is at its start until any time has passed, then at its end.
      {2, 4, 0, EaseType::linear, 0, 0, 2, false},
      {2, 4, 0, EaseType::linear, 0.001f, 1, 4, true},
      {2, 4, -1, EaseType::linear, 0.001f, 1, 4, true},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the rows share the same three expectations.
    SCOPED_TRACE(engine::Format("{0} -> {1} over {2} on {3}, at {4}", c.from, c.to, c.time, c.ease, c.elapsed));
    Tweener tweener(c.from, c.to, c.time, c.ease);
    tweener.timeElapsed = c.elapsed;
    EXPECT_FLOAT_EQ(tweener.Progress(), c.progress);
    EXPECT_FLOAT_EQ(tweener.Value(), c.value);
    EXPECT_EQ(tweener.IsCompleted(), c.completed);
  }
}

TEST_F(TweenerTest, SettingTheElapsedTimeTellsOfEachNewValueAndOfTheCompletion) {
  Tweener tweener(0, 10, 1, EaseType::linear);
  Listen(tweener);
  tweener.SetTimeElapsed(0.5f);
  tweener.SetTimeElapsed(0.5f);
  EXPECT_THAT(events, ElementsAre("value 5"));

  events.clear();
  tweener.SetTimeElapsed(1);
  tweener.SetTimeElapsed(3);  // the value stays at the end, and the tween was already complete
  EXPECT_THAT(events, ElementsAre("value 10", "completed"));

  events.clear();
  // Going back to 0.2 leaves the end, so reaching it again at 1.5 is expected to tell of a second
  // completion.
  tweener.SetTimeElapsed(0.2f);
  tweener.SetTimeElapsed(1.5f);
  EXPECT_THAT(events, ElementsAre("value 2", "value 10", "completed"));
}

TEST_F(TweenerTest, WithoutATimeTheFirstPositiveElapsedTimeCompletes) {
  Tweener tweener(1, 3, 0, EaseType::easeOutCubic);
  Listen(tweener);
  tweener.SetTimeElapsed(0);
  EXPECT_THAT(events, IsEmpty());
  tweener.SetTimeElapsed(0.2f);
  tweener.SetTimeElapsed(0.2f);
  EXPECT_THAT(events, ElementsAre("value 3", "completed"));
}

TEST_F(TweenerTest, TheCurveFollowsTheEaseType) {
  Tweener tweener(0, 1, 1, EaseType::linear);
  tweener.timeElapsed = 0.5f;
  EXPECT_FLOAT_EQ(tweener.Value(), 0.5f);
  tweener.SetEaseType(EaseType::easeInQuad);
  EXPECT_EQ(tweener.EaseType(), EaseType::easeInQuad);
  EXPECT_FLOAT_EQ(tweener.Value(), 0.25f);
  // A scene or a settings reader may write the field itself after the first use.
  tweener.easeType = EaseType::easeOutQuad;
  // 1 - 0.5 * 0.5 = 0.75, where the easeInQuad above gave 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(tweener.Value(), 0.75f);
}

}  // namespace
}  // namespace wx

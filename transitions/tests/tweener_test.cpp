/*
 * Checks a tweener, which turns elapsed time into an eased value between two ends, first alone and
 * then played by a component. Alone, its time is set by hand, through the field when only the
 * results matter and through the setter when the events do. The component advances the same
 * tweener with each tick of the world and passes its news on through bound events. Both fixtures
 * write events as text, so one comparison covers their kind, value and order.
 */
#include "transitions/tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/testing/fixture.h"
#include "transitions/tweener_behavior.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenerTest : public engine::testing::EngineTest {
 protected:
  // Every event of the tweener, as text.
  void Listen(Tweener& tweener) {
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
  // Halfway through 2 s the progress is 0.5. easeInQuad squares it to 0.25, giving 2 + 0.25 * 2 =
  // 2.5, while easeOutQuad gives 0.75 and so 3.5. Times beyond either end are held to it: 5 s
  // counts as the end and -1 s as the start.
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
    SCOPED_TRACE(engine::Format("{0} -> {1} over {2} on {3}, at {4}", c.from, c.to, c.time, c.ease, c.elapsed));
    Tweener tweener(c.from, c.to, c.time, c.ease);
    // Writing the field raises no events; progress, value and completion are worked out from it
    // when asked for.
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
  // Going back before the end makes the tween incomplete again, so passing the end a second time
  // raises the completion a second time.
  tweener.SetTimeElapsed(0.2f);
  tweener.SetTimeElapsed(1.5f);
  EXPECT_THAT(events, ElementsAre("value 2", "value 10", "completed"));
}

TEST_F(TweenerTest, WithoutATimeTheFirstPositiveElapsedTimeCompletes) {
  Tweener tweener(1, 3, 0, EaseType::easeOutCubic);
  Listen(tweener);
  // At zero the value is still 1, the start, so there is no change to tell of.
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
  // The curve must follow the field even when it was not set through SetEaseType, so one kept from
  // an earlier use may not be reused unchecked. At progress 0.5 the value goes from 0.25 to 0.75.
  EXPECT_FLOAT_EQ(tweener.Value(), 0.75f);
}

// ---- Played by a component -------------------------------------------------------------------

class TweenerBehaviorTest : public engine::testing::EngineTest {
 protected:
  // A tweener from 0 to 8 over 1 s whose bound events are written to `events`; it wakes after
  // `setup`.
  TweenerBehavior* Player(void (*setup)(TweenerBehavior&) = nullptr) {
    engine::GameObject* go = Make("player");
    // Switched off before the component is added, so that it wakes with its tweener, listeners and
    // setup in place.
    go->SetActive(false);
    auto* player = go->AddComponent<TweenerBehavior>();
    player->tweener = Tweener(0, 8, 1, EaseType::linear);
    player->started.AddListener([this] { events.push_back("started"); });
    player->valueChanged.AddListener([this](float v) { events.push_back(engine::Format("value {0}", v)); });
    player->completed.AddListener([this] { events.push_back("completed"); });
    if (setup) setup(*player);
    go->SetActive(true);
    return player;
  }
  std::vector<std::string> events;
};

TEST_F(TweenerBehaviorTest, PlayingRunsTheTweenOnScaledTimeToItsEnd) {
  auto* player = Player();
  player->Play();
  // No "value 0" comes with it, as the tween already stands at its start.
  EXPECT_THAT(events, ElementsAre("started"));
  Tick(0.25f);
  world().time().SetTimeScale(0.5f);
  Tick(0.25f);
  Tick(0.25f);
  world().time().SetTimeScale(0);
  Tick(0.25f);
  // A tick of 0.25 s adds 2 to the value at scale 1 and 1 at scale 0.5. At scale 0 the value does
  // not change, so nothing is told.
  EXPECT_THAT(events, ElementsAre("started", "value 2", "value 3", "value 4"));
  world().time().SetTimeScale(1);
  Tick(0.25f);
  Tick(0.25f);
  Tick(0.25f);
  EXPECT_THAT(events, ElementsAre("started", "value 2", "value 3", "value 4", "value 6", "value 8", "completed"));
  EXPECT_FLOAT_EQ(player->Value(), 8);
}

TEST_F(TweenerBehaviorTest, StoppingKeepsTheElapsedTimeAndPlayingAgainStartsOver) {
  auto* player = Player();
  player->Play();
  Tick(0.25f);
  Tick(0.25f);
  player->Stop();
  Tick(0.25f);
  EXPECT_FLOAT_EQ(player->tweener.TimeElapsed(), 0.5f);
  events.clear();
  player->Play();
  Tick(0.25f);
  // Playing again sets the elapsed time from 0.5 s back to 0. The value drops from 4 to 0, and
  // this is told before "started".
  EXPECT_THAT(events, ElementsAre("value 0", "started", "value 2"));
}

TEST_F(TweenerBehaviorTest, PlayOnAwakePlaysFromTheFirstFrame) {
  for (bool playOnAwake : {false, true}) {
    events.clear();
    auto* player = Player(playOnAwake ? +[](TweenerBehavior& p) { p.playOnAwake = true; } : nullptr);
    // Waking alone raises nothing, even with playOnAwake; the first events come with the first
    // tick.
    EXPECT_THAT(events, IsEmpty());
    Tick(0.25f);
    EXPECT_EQ(!events.empty(), playOnAwake);
    engine::DestroyImmediate(player->gameObject());
  }
}

}  // namespace
}  // namespace wx

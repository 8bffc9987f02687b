/*
 * Steps float-valued transitions frame by frame and checks the progress, the values handed on, the
 * state and the order of events. The fixture builds hidden managers with short linear curves;
 * listeners note values in `values` and events in `rec`, and tests clear these before the part
 * they look at. The first tests cover the progress tween, the next ones where its timing comes
 * from, and the widget tests how a manager passes its progress on. A timed move applies nothing
 * inside the call, so frames have to run before its values can be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "transitions/generic_value_transition_manager.h"
#include "transitions/generic_value_transition_widget.h"
#include "transitions/tests/transition_recorder.h"
#include "transitions/uv_transition_manager.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

using testing::AddManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using testing::StateTypes;
using testing::TransitionRecorder;

// Frames of an exact binary length, so that summed times land exactly on the durations.
constexpr float kFrame = 0.25f;

// Compares one pair of elements for Pointwise, because steps of 0.1 are not exact in binary and
// summed values may be slightly off.
MATCHER(NearlyEqual, "") { return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-5f; }

class ValueTransitionTest : public engine::testing::EngineTest {
 protected:
  // A hidden manager on linear curves of 1 s in and 0.5 s out; `values` records what it hands on.
  GenericValueTransitionManager* Manager(void (*setup)(GenericValueTransitionManager&) = nullptr) {
    // The fields are set before the manager wakes, and `setup` runs last so that a test can
    // replace the defaults given here.
    auto* m = AddManager<GenericValueTransitionManager>(world(), "fader", [setup](GenericValueTransitionManager& x) {
      x.durationIn = 1;
      x.durationOut = 0.5f;
      x.easeIn = EaseType::linear;
      x.easeOut = EaseType::linear;
      if (setup) setup(x);
    });
    // Listening starts after the manager has woken, so values it hands on while waking are not
    // recorded.
    m->onValueUpdate.AddListener([this](float v) { values.push_back(v); });
    rec.Listen(*m);
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tick(kFrame);
  }
  std::vector<float> values;
  TransitionRecorder rec;
};

// ---- The progress tween ---------------------------------------------------------------------

TEST_F(ValueTransitionTest, MovesTweenTheProgressFrameByFrameAndCompleteAtTheirEnd) {
  auto* m = Manager(+[](GenericValueTransitionManager& x) {
    x.inValue = 10;
    x.outValue = 2;
  });
  values.clear();
  m->TransitionIn();
  // Nothing moves inside the call; the first frame applies the progress.
  EXPECT_THAT(values, IsEmpty());
  EXPECT_TRUE(m->IsTweeningProgress());
  Frames(3);
  // Each frame is a quarter of the 1 s move: progress 0.25 gives 2 + (10 - 2) * 0.25 = 4, and
  // every further frame adds 2.
  EXPECT_THAT(values, ElementsAre(4, 6, 8));
  EXPECT_EQ(m->State(), StateTypes::TransitionIn);
  Frames(1);
  EXPECT_THAT(values, ElementsAre(4, 6, 8, 10));
  EXPECT_EQ(m->State(), StateTypes::In);
  EXPECT_FLOAT_EQ(m->ProgressValue(), 1);
  EXPECT_FALSE(m->IsTweeningProgress());
  EXPECT_THAT(rec.events,
              ElementsAre("InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn"));

  values.clear();
  m->TransitionOut();
  // The out move takes 0.5 s, which is two frames: 2 + 8 * 0.5 = 6, then 2. Completing it also
  // switches the object off.
  Frames(2);
  EXPECT_THAT(values, ElementsAre(6, 2));
  EXPECT_EQ(m->State(), StateTypes::Out);
  EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(ValueTransitionTest, InstantMovesSetTheProgressAndCompleteInsideTheCall) {
  auto* m = Manager();
  values.clear();
  m->TransitionIn(true);
  EXPECT_THAT(values, ElementsAre(1));
  EXPECT_EQ(m->State(), StateTypes::In);
  // An instant move also ends a tween that was running.
  m->TransitionOut();
  // No frame has run since TransitionOut, so the progress is still 1 when this call cuts in.
  m->TransitionIn(true);
  EXPECT_FALSE(m->IsTweeningProgress());
  // A tween left running would add 0.5 and 0 in these two frames.
  Frames(2);
  EXPECT_THAT(values, ElementsAre(1, 1));
  EXPECT_EQ(m->State(), StateTypes::In);
}

TEST_F(ValueTransitionTest, AReversalStartsFromTheProgressReachedAndTakesTheWholeNewDuration) {
  auto* m = Manager(+[](GenericValueTransitionManager& x) {
    x.durationIn = 2.5f;
    x.durationOut = 1;
  });
  m->TransitionIn();
  Frames(4);  // 1 s of 2.5 s: progress 0.4
  ASSERT_FLOAT_EQ(m->ProgressValue(), 0.4f);
  values.clear();
  // Only 0.4 is left to go, but it still takes the whole 1 s, so each of the four frames covers
  // 0.1. The duration is not shortened in proportion to the distance.
  m->TransitionOut();
  Frames(4);
  EXPECT_THAT(values, Pointwise(NearlyEqual(), std::vector<float>{0.3f, 0.2f, 0.1f, 0}));
  EXPECT_EQ(m->State(), StateTypes::Out);
}

TEST_F(ValueTransitionTest, AMoveWithoutDurationCompletesOnTheFirstFrame) {
  auto* m = Manager(+[](GenericValueTransitionManager& x) { x.durationIn = 0; });
  values.clear();
  m->TransitionIn();
  // A zero duration is not the same as an instant move: the state stays at TransitionIn until a
  // frame has run.
  EXPECT_EQ(m->State(), StateTypes::TransitionIn);
  Frames(1);
  EXPECT_THAT(values, ElementsAre(1));
  EXPECT_EQ(m->State(), StateTypes::In);
}

TEST_F(ValueTransitionTest, TheTweenRunsOnScaledTimeUnlessItIgnoresTheTimeScale) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    float progressAfterTwoFrames;
  };
  // Two frames are 0.5 s of unscaled time. At scale 0.5 they count as 0.25 s and at scale 0 as
  // nothing, unless the manager ignores the scale.
  const Case cases[] = {{false, 1, 0.5f}, {false, 0.5f, 0.25f}, {false, 0, 0}, {true, 0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("ignoring the scale {0}, scale {1}", c.ignoreTimeScale, c.timeScale));
    world().time().SetTimeScale(c.timeScale);
    auto* m = Manager();
    m->ignoreTimeScale = c.ignoreTimeScale;
    m->TransitionIn();
    Frames(2);
    EXPECT_FLOAT_EQ(m->ProgressValue(), c.progressAfterTwoFrames);
    // Each case has a manager of its own; the old one goes, so that it does not run on during the
    // next case.
    engine::DestroyImmediate(m->gameObject());
  }
}

TEST_F(ValueTransitionTest, DisablingPausesTheTweenAndTheResumedTweenCompletesNothing) {
  auto* m = Manager();
  m->TransitionIn();
  Frames(2);
  m->SetEnabled(false);
  // The state is lost on disabling and does not come back on enabling, so the tween that goes on
  // later reaches 1 with no move to complete.
  EXPECT_EQ(m->State(), StateTypes::Unkown);
  Frames(2);
  EXPECT_FLOAT_EQ(m->ProgressValue(), 0.5f);
  rec.Clear();
  m->SetEnabled(true);
  // Two frames cover the remaining half; the third shows that nothing follows after the end.
  Frames(3);
  EXPECT_FLOAT_EQ(m->ProgressValue(), 1);
  EXPECT_FALSE(m->IsTweeningProgress());
  EXPECT_EQ(m->State(), StateTypes::Unkown);
  EXPECT_THAT(rec.events, IsEmpty());
}

TEST_F(ValueTransitionTest, AnOutTweenEndingWhileADelayedInWaitsDoesNotCompleteTheIn) {
  auto* m = Manager(+[](GenericValueTransitionManager& x) { x.delayIn = 1; });
  // The instant move does not wait for delayIn, so the out move below starts from progress 1.
  m->TransitionIn(true);
  m->TransitionOut();
  Frames(1);  // progress 0.5 on the way out
  rec.Clear();
  m->TransitionIn();
  Frames(1);  // the out tween reaches 0 during the delay
  EXPECT_FLOAT_EQ(m->ProgressValue(), 0);
  // The state already belongs to the in move while the old out tween is still running. The end of
  // that tween must therefore not be taken for the end of the state's move.
  EXPECT_EQ(m->State(), StateTypes::TransitionIn);
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False TransitionOut"));
  Frames(3);  // the delay ends: the in move starts from 0
  // The last word is the state the move was triggered from: it is still TransitionOut here,
  // although State() has been TransitionIn since the trigger.
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False TransitionOut", "InStarted False TransitionOut"));
  // The delay uses up none of the duration: from here the in move needs its full 1 s, four frames.
  Frames(4);
  EXPECT_EQ(m->State(), StateTypes::In);
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False TransitionOut", "InStarted False TransitionOut",
                                      "InCompleted False TransitionIn"));
}

// ---- Timing: own fields, a shared style, setters ----------------------------------------------

TEST_F(ValueTransitionTest, AStyleRulesTheTimingUntilCodeChangesItThenItIsCopiedAndLetGo) {
  auto* style = world().resources().Create<ValueTransitionStyle>("slow style");
  style->durationIn = 1;
  style->durationOut = 2;
  style->easeIn = EaseType::easeInQuad;
  auto* m = Manager(+[](GenericValueTransitionManager& x) {
    x.durationIn = 7;
    x.easeIn = EaseType::linear;
  });
  // From here the style's 1 s with easeInQuad counts, which gives 0.5 * 0.5 = 0.25 after two
  // frames. The manager's own 7 s linear would give only 0.5 / 7, about 0.07.
  m->style = style;
  m->TransitionIn();
  Frames(2);
  EXPECT_FLOAT_EQ(m->ProgressValue(), 0.25f);  // easeInQuad at half of 1 s
  Frames(2);
  EXPECT_EQ(m->State(), StateTypes::In);

  // This setter copies the style's timing into the manager, lets go of the style and stores 0.3.
  // The next setter finds no style any more, so the message is logged just once.
  m->SetDurationOut(0.3f);
  m->SetEaseOut(EaseType::linear);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("Style slow style (ValueTransitionStyle) is copied to fader (GenericValueTransitionManager) "
                          "and discarded, in order to set customized properties."));
  EXPECT_EQ(m->style, nullptr);
  EXPECT_FLOAT_EQ(m->DurationIn(), 1);
  EXPECT_EQ(m->EaseIn(), EaseType::easeInQuad);
  EXPECT_FLOAT_EQ(m->DurationOut(), 0.3f);
  // The two must be independent after the copy: a later change of the style does not reach the
  // manager, and the setter has not written its 0.3 into the style, which several managers could
  // share.
  style->durationIn = 5;
  EXPECT_FLOAT_EQ(m->DurationIn(), 1);
  EXPECT_FLOAT_EQ(style->durationOut, 2);
}

TEST_F(ValueTransitionTest, DurationsBelowZeroOrNotANumberBecomeZero) {
  auto* m = Manager();
  // NaN is false in every ordered comparison, so a bare `value < 0` test would let it through; it
  // has to become 0 as well.
  const float cases[][2] = {{-2, 0}, {0, 0}, {0.75f, 0.75f}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    m->SetDurationIn(c[0]);
    m->SetDurationOut(c[0]);
    EXPECT_EQ(m->DurationIn(), c[1]) << c[0];
    EXPECT_EQ(m->DurationOut(), c[1]) << c[0];
  }
}

TEST_F(ValueTransitionTest, NumbersSetTheDurationsAndMissingOnesAreIgnored) {
  auto* m = Manager();
  auto* number = Make("seconds")->AddComponent<FloatBehaviour>();
  number->maxValue = 10;
  number->SetValue(3.f);
  m->SetDurationIn(engine::Ref<NumberBehaviour>(number));
  m->SetDurationOut(engine::Ref<NumberBehaviour>(number));
  // The empty reference comes after a valid one, so a duration of 3 shows that it was skipped and
  // did not reset anything to 0.
  m->SetDurationIn(engine::Ref<NumberBehaviour>());
  EXPECT_FLOAT_EQ(m->DurationIn(), 3);
  EXPECT_FLOAT_EQ(m->DurationOut(), 3);
}

TEST_F(ValueTransitionTest, SettingTheProgressAppliesItWithoutChangingTheState) {
  auto* m = Manager(+[](GenericValueTransitionManager& x) { x.inValue = 4; });
  values.clear();
  m->SetProgressValue(0.5f);
  // Applies the stored progress once more, so 4 * 0.5 = 2 is handed on a second time although
  // nothing has changed.
  m->UpdateByCurrentProgress();
  EXPECT_THAT(values, ElementsAre(2, 2));
  EXPECT_EQ(m->State(), StateTypes::Out);
}

// ---- Widgets ----------------------------------------------------------------------------------

class WidgetTransitionTest : public ValueTransitionTest {
 protected:
  // A widget from 0 (out) to 100 (in) on `host`.
  GenericValueTransitionWidget* Widget(engine::GameObject* host) {
    // With ends 0 and 100 the value reads as the progress in percent.
    auto* w = host->AddComponent<GenericValueTransitionWidget>();
    w->outValue = 0;
    w->inValue = 100;
    return w;
  }
  // With `ownWidget`, a widget on the panel's object, there before the panel wakes as in a scene.
  WidgetTransitionManager* Panel(bool ownWidget = false) {
    return AddManager<WidgetTransitionManager>(world(), "panel", [&](WidgetTransitionManager& x) {
      x.durationIn = 1;
      x.durationOut = 1;
      x.easeIn = EaseType::linear;
      x.easeOut = EaseType::linear;
      if (ownWidget) Widget(x.gameObject());
    });
  }
};

TEST_F(WidgetTransitionTest, TheManagerDrivesItsOwnWidgetsThenTheBonusOnes) {
  auto* panel = Panel(true);
  auto* own = panel->GetComponent<GenericValueTransitionWidget>();
  auto* bonus = Widget(Make("elsewhere"));
  std::vector<std::string> order;
  // Both listeners write into one list, which shows the order between the widgets and not only
  // their values.
  own->onValueUpdate.AddListener([&](float v) { order.push_back(engine::Format("own {0}", v)); });
  bonus->onValueUpdate.AddListener([&](float v) { order.push_back(engine::Format("bonus {0}", v)); });
  // Written straight into the list, which applies no progress to the widget, so `order` is still
  // empty when the move starts.
  panel->bonusWidgets.emplace_back(bonus);
  EXPECT_THAT(panel->AllWidgets(), ElementsAre(own, bonus));

  panel->TransitionIn();
  Frames(1);
  EXPECT_THAT(order, ElementsAre("own 25", "bonus 25"));

  order.clear();
  // Changed in the middle of the move: the choice of widgets is made anew for later updates, so
  // the next frame already leaves the own one out.
  panel->ignoreMyWidgets = true;
  EXPECT_THAT(panel->AllWidgets(), ElementsAre(bonus));
  Frames(1);
  EXPECT_THAT(order, ElementsAre("bonus 50"));
}

TEST_F(WidgetTransitionTest, AWidgetReTimesTheProgressWhenItOverridesTheManager) {
  struct Case {
    const char* what;
    float min, max;
    EaseType easeIn, easeOut;
    bool isIn;
    float progress;
    float value;
  };
  // The range is stretched to 0..1: with 0.5 to 1, progress 0.75 becomes (0.75 - 0.5) / 0.5 = 0.5,
  // hence 50. An empty range has no length to divide by and gives 0. easeInQuad turns 0.5 into
  // 0.25, hence 25. On the way out, progress 0.75 means that a quarter of the time has gone;
  // easeOutQuad is then 1 - 0.75 * 0.75 = 0.4375, and 1 - 0.4375 = 0.5625.
  const Case cases[] = {
      {"the whole range, linear", 0, 1, EaseType::linear, EaseType::linear, true, 0.3f, 30},
      {"an overshooting progress is clamped", 0, 1, EaseType::linear, EaseType::linear, true, 1.2f, 100},
      {"an undershooting progress is clamped", 0, 1, EaseType::linear, EaseType::linear, false, -0.1f, 0},
      {"the second half waits at the start", 0.5f, 1, EaseType::linear, EaseType::linear, true, 0.4f, 0},
      {"the second half", 0.5f, 1, EaseType::linear, EaseType::linear, true, 0.75f, 50},
      {"an empty range stays out", 0.5f, 0.5f, EaseType::linear, EaseType::linear, true, 0.9f, 0},
      {"its own in curve", 0, 1, EaseType::easeInQuad, EaseType::easeOutQuad, true, 0.5f, 25},
      // The out curve runs forward in time while the progress falls: easeOutQuad from 1 to 0 at 0.25.
      {"its own out curve", 0, 1, EaseType::easeInQuad, EaseType::easeOutQuad, false, 0.75f, 56.25f},
  };
  auto* widget = Widget(Make("bar"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    widget->overrideManagerParams = true;
    widget->remapProgressRange = ClampRangeFloat(c.min, c.max);
    widget->overrideEaseIn = c.easeIn;
    widget->overrideEaseOut = c.easeOut;
    widget->UpdateWidgetProgress(c.progress, c.isIn);
    EXPECT_FLOAT_EQ(widget->ProgressValue(), c.value);
    // The widget remembers the re-timed progress, not the one passed in: 0.5 for the second half
    // at 0.75.
    EXPECT_FLOAT_EQ(widget->lastUpdateProgress, c.value / 100);
  }
  // Without the override the manager's progress passes unchanged, overshoot included.
  widget->overrideManagerParams = false;
  widget->UpdateWidgetProgress(1.2f, true);
  EXPECT_FLOAT_EQ(widget->ProgressValue(), 120);
  EXPECT_FLOAT_EQ(widget->lastUpdateProgress, 1.2f);
}

TEST_F(WidgetTransitionTest, BonusWidgetsSnapToTheProgressWhenAddedAndKeepTheirLookWhenRemoved) {
  auto* panel = Panel();
  auto* first = Widget(Make("first"));
  auto* second = Widget(Make("second"));
  panel->SetProgressValue(0.5f);
  panel->AddBonusWidget(first);
  EXPECT_FLOAT_EQ(first->ProgressValue(), 50);
  // A duplicate or a null adds no entry; listed twice, the widget would be driven twice in each
  // update.
  panel->AddBonusWidget(first);
  panel->AddBonusWidget(nullptr);
  EXPECT_EQ(panel->bonusWidgets.size(), 1u);

  // Writing the field applies nothing by itself. The add that follows brings the whole list up to
  // 0.8, so first moves along with second.
  panel->progressValue = 0.8f;
  panel->AddBonusWidget(second);
  EXPECT_FLOAT_EQ(first->ProgressValue(), 80);
  EXPECT_FLOAT_EQ(second->ProgressValue(), 80);

  panel->progressValue = 0.1f;
  // The widget leaves the list before the progress is applied, so first stays at 80 while second
  // follows to 10.
  panel->RemoveBonusWidget(first);
  EXPECT_FLOAT_EQ(first->ProgressValue(), 80);
  EXPECT_FLOAT_EQ(second->ProgressValue(), 10);
  EXPECT_THAT(panel->bonusWidgets, ElementsAre(second));
}

// ---- Texture offsets --------------------------------------------------------------------------

TEST_F(ValueTransitionTest, TheTextureOffsetSlidesOnTheRenderersOwnMaterial) {
  auto* shared = world().resources().Create<engine::Material>("water");
  auto* m = AddManager<UvTransitionManager>(world(), "stream", [shared](UvTransitionManager& x) {
    x.outOffset = {1, 0.5f};
    x.inOffset = {0, 1};
    x.gameObject()->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
  });
  // From (1, 0.5) to (0, 1) at a quarter: x is 1 - 0.25 = 0.75 and y is 0.5 + 0.5 * 0.25 = 0.625.
  m->SetProgressValue(0.25f);
  engine::Material* own = m->GetComponent<engine::Renderer>()->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->mainTextureOffset(), engine::Vector2(0.75f, 0.625f));
  EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2(0, 0));

  // Without a renderer there is nothing to slide.
  auto* bare = AddManager<UvTransitionManager>(world(), "bare", [](UvTransitionManager&) {});
  // The move must still complete, because the state may not depend on there being something to
  // draw.
  bare->TransitionIn(true);
  EXPECT_EQ(bare->State(), StateTypes::In);
}

}  // namespace
}  // namespace wx

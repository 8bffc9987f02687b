/*
 * Checks progress bars that show a value from 0 to 1 as a fill, text, rotation, position, colour,
 * slider value or shader property, along with the timing, easing and events of their tweens. The
 * fixture builds fill bars whose callbacks append to one shared list, and a stepping helper
 * advances the clock until the newest entry is a completion. That list keeps growing over all fill
 * bars of a test, while the image pointer moves on to the latest bar, so checks on the image must
 * come before another bar is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "transitions/color_displayer.h"
#include "ui/displayers/progress_bar.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

class ProgressBarsTest : public engine::testing::EngineTest {
 protected:
  // A fill bar with a record of its events.
  ImageFillProgressBar* Bar() {
    auto* object = Make("bar");
    image = object->AddComponent<engine::Image>();
    auto* bar = object->AddComponent<ImageFillProgressBar>();
    // std::to_string writes six decimals and substr cuts without rounding, so 0.5 becomes "0.5"
    // but 0.499 would read "0.4". Three characters suit values from 0 to 1.
    bar->TweenStarted.Add([this](ProgressBar*, float from, float to) {
      events.push_back("started " + std::to_string(from).substr(0, 3) + " " + std::to_string(to).substr(0, 3));
    });
    bar->TweenCompleted.Add([this](ProgressBar*) { events.push_back("completed"); });
    return bar;
  }
  // Frames of 1/100 s until the bar's tween completes; the seconds it took.
  float TimeToComplete() {
    // Start the tween before calling this: its "started" entry must follow any older "completed",
    // or the first frame would return 0.01 at once. The cap of 200 frames is 2 s, after which -1
    // reports that no completion came.
    for (int frame = 1; frame <= 200; ++frame) {
      Tick(0.01f);
      if (!events.empty() && events.back() == "completed") return static_cast<float>(frame) * 0.01f;
    }
    return -1;
  }
  engine::Image* image = nullptr;
  std::vector<std::string> events;
};

TEST_F(ProgressBarsTest, TheTweenTimeGrowsWithTheDistance) {
  const struct {
    float target;
    // The times fit half a second for the whole bar with a floor of a quarter: a distance of 0.2
    // would give 0.5 x 0.2 = 0.1 s, yet 0.25 s is expected.
    float seconds;
  } cases[] = {{1, 0.5f}, {0.2f, 0.25f}, {0.5f, 0.25f}};
  for (const auto& c : cases) {
    auto* bar = Bar();
    bar->TweenProgressTo(c.target);
    // The tolerance is one frame of 0.01 s plus a little for rounding, since completion can only
    // be noticed at a frame's end.
    EXPECT_NEAR(TimeToComplete(), c.seconds, 0.011f) << c.target;
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), c.target);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.target);
  }
}

TEST_F(ProgressBarsTest, TheTweenEasesInAndOut) {
  auto* bar = Bar();
  bar->TweenProgressTo(1);
  // Five frames of 0.05 s are 0.25 s, half of the 0.5 s tween, where a symmetric ease passes 0.5.
  for (int i = 0; i < 5; ++i) Tick(0.05f);
  EXPECT_NEAR(bar->CurrentProgress(), 0.5f, 1e-4f);
  for (int i = 0; i < 2; ++i) Tick(0.05f);
  // At 0.35 s the tween is 0.7 through, leaving 0.3, so a quadratic ease-out half gives 1 - 2 x
  // 0.09 = 0.82; a linear tween would give 0.7.
  EXPECT_NEAR(bar->CurrentProgress(), 1 - 2 * 0.3f * 0.3f, 1e-4f);  // 0.35 s: 0.82
}

TEST_F(ProgressBarsTest, ASecondTweenStartsWhereTheFirstReachedAndCompletesOnce) {
  auto* bar = Bar();
  bar->TweenProgressTo(1);
  // After 0.25 s the bar is at about 0.5. The second tween starts there, covers a distance of 0.5
  // and so takes 0.25 s; the replaced tween raises no completion.
  for (int i = 0; i < 25; ++i) Tick(0.01f);
  bar->TweenProgressTo(0);
  EXPECT_NEAR(TimeToComplete(), 0.25f, 0.011f);
  EXPECT_EQ(events, (std::vector<std::string>{"started 0.0 1.0", "started 0.5 0.0", "completed"}));
  EXPECT_EQ(bar->CurrentProgress(), 0);
}

TEST_F(ProgressBarsTest, AnInactiveBarAndASetValueJumpWithoutEvents) {
  auto* bar = Bar();
  bar->TweenProgressTo(1);
  Tick(0.1f);
  // Setting a value directly also stops the running tween. Otherwise the following second would
  // carry the bar on to 1 and add a "completed".
  bar->SetCurrentProgress(0.3f);
  RunFor(1);
  EXPECT_EQ(bar->CurrentProgress(), 0.3f);
  EXPECT_EQ(events, std::vector<std::string>{"started 0.0 1.0"});

  auto* hidden = Bar();
  // The object is switched off before the tween is requested, and the value must arrive within the
  // call, with no frame run in between.
  hidden->gameObject()->SetActive(false);
  hidden->TweenProgressTo(0.7f);
  EXPECT_EQ(hidden->CurrentProgress(), 0.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.7f);
  EXPECT_EQ(events, std::vector<std::string>{"started 0.0 1.0"});  // the hidden bar raised nothing
}

TEST_F(ProgressBarsTest, TheKindsOfBarShowTheProgressTheirWay) {
  auto* object = Make("kinds");
  auto* text = object->AddComponent<engine::Text>();
  object->AddComponent<GenericTextDisplayer>();
  auto* label = object->AddComponent<TextProgressBar>();
  label->SetCurrentProgress(0.5f);
  EXPECT_EQ(text->text(), "50%");

  auto* rotation = Make("dial")->AddComponent<RotationProgressBar>();
  rotation->SetCurrentProgress(0.25f);
  // Euler angles are read back in the range 0 to 360, so a quarter turn of -90 degrees appears as
  // 270.
  EXPECT_NEAR(rotation->transform()->localEulerAngles().z, 270, 1e-3f);  // -90

  auto* move = Make("marker")->AddComponent<MoveProgressBar>();
  move->posFull = {10, 0, 0};
  // Progress above 1 is held at the full position, so the marker doesn't run past x = 10.
  move->SetCurrentProgress(1.5f);
  EXPECT_EQ(move->transform()->localPosition(), engine::Vector3(10, 0, 0));

  auto* tinted = Make("tint");
  auto* tintImage = tinted->AddComponent<engine::Image>();
  tinted->AddComponent<GenericColorDisplayer>();
  auto* colour = tinted->AddComponent<ColorTweenProgressBar>();
  colour->SetCurrentProgress(0.5f);
  EXPECT_EQ(tintImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));

  auto* dial = Make("dial shader");
  auto* renderer = dial->AddComponent<engine::Renderer>();
  auto* asset = world().resources().Create<engine::Material>("dial");
  renderer->SetSharedMaterial(asset);
  auto* property = dial->AddComponent<MaterialFloatPropertyProgressBar>();
  property->emptyValue = 10;
  property->fullValue = 20;
  property->SetCurrentProgress(0.25f);
  // A quarter of the way from 10 to 20 is 12.5. The value goes to the renderer's own material, not
  // to the asset that other renderers may share.
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_RotateProgress"), 12.5f);
  EXPECT_EQ(asset->GetFloat("_RotateProgress"), 0);  // the shared asset stays as it was

  std::vector<float> raised;
  auto* relay = Make("relay")->AddComponent<FloatProgressBar>();
  relay->onProgressUpdate.AddListener([&](float p) { raised.push_back(p); });
  relay->SetCurrentProgress(0.4f);
  EXPECT_EQ(raised, std::vector<float>{0.4f});
}

TEST_F(ProgressBarsTest, TheSliderBarRemapsOnlyWhatLiesBetweenEmptyAndFull) {
  auto* object = Make("slider bar");
  auto* slider = object->AddComponent<engine::Slider>();
  slider->SetMinValue(100);
  slider->SetMaxValue(200);
  auto* bar = object->AddComponent<SliderProgressBar>();
  bar->remapProgress = true;
  bar->minValueForNotEmptyProgress = 0.1f;
  bar->maxValueForNotFullProgress = 0.9f;
  const struct {
    // Between the ends the bar shows 0.1 + 0.8 x progress: 0.001 becomes 0.1008, or 110.08 on a
    // slider from 100 to 200, and 0.999 becomes 0.8992, or 189.92. Exactly 0 and anything from 1
    // up skip the remap, so empty and full still reach the slider's ends.
    float progress, value;
  } cases[] = {{0, 100}, {0.5f, 150}, {0.001f, 110.08f}, {0.999f, 189.92f}, {1, 200}, {1.5f, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    bar->SetCurrentProgress(c.progress);
    EXPECT_NEAR(slider->value(), c.value, 1e-3f);
  }
  bar->remapProgress = false;
  bar->SetCurrentProgress(0.001f);
  EXPECT_NEAR(slider->value(), 100.1f, 1e-3f);
  // Without a slider the bar does nothing.
  Make("bare")->AddComponent<SliderProgressBar>()->SetCurrentProgress(0.5f);
}

TEST_F(ProgressBarsTest, TheGradientBarHidesWhileEmpty) {
  auto* object = Make("gauge");
  auto* gaugeImage = object->AddComponent<engine::Image>();
  auto* bar = object->AddComponent<GradientProgressBar>();
  bar->progressColor.SetKeys({{engine::Color::black, 0}, {engine::Color::white, 1}}, {{1, 0}, {1, 1}});
  // The multiplier scales alpha as well: opaque white at progress 1 becomes 0.5 in all four
  // channels.
  bar->colorMultiplier = 0.5f;
  bar->inactiveOnEmptyProgress = true;
  bar->SetCurrentProgress(0);
  EXPECT_FALSE(object->activeSelf());
  // The bar's object is inactive at this point, so setting a non-empty progress must work on an
  // inactive bar and switch it back on.
  bar->SetCurrentProgress(1);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(gaugeImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ProgressBarsTest, TheCompositeSkipsAMissingChildAndTheTriggerRelaysTheEvents) {
  auto* first = Bar();
  auto* second = Bar();
  auto* composite = Make("all")->AddComponent<CompositeProgressBar>();
  // The null sits between two real bars to show that the loop goes on after it; the gap costs one
  // warning.
  composite->childProgressBars = {first, nullptr, second};
  composite->SetCurrentProgress(0.6f);
  EXPECT_EQ(first->CurrentProgress(), 0.6f);
  EXPECT_EQ(second->CurrentProgress(), 0.6f);
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 1);

  auto* triggerObject = Make("trigger");
  // The object stays inactive until progressBar is assigned, so the trigger already has its bar
  // when it is enabled.
  triggerObject->SetActive(false);
  auto* trigger = triggerObject->AddComponent<ProgressBarEventTrigger>();
  trigger->progressBar = first;
  triggerObject->SetActive(true);
  std::vector<std::string> relayed;
  trigger->tweenStarted.AddListener([&] { relayed.push_back("started"); });
  trigger->tweenCompleted.AddListener([&] { relayed.push_back("completed"); });
  first->TweenProgressTo(1);
  RunFor(1, 0.05f);
  EXPECT_EQ(relayed, (std::vector<std::string>{"started", "completed"}));
}

}  // namespace
}  // namespace wx

/*
 * Tests components that show a number as text, as copies of an object or as a row of transitions.
 * The text ones pass a value through rounding or a format to a label on their own object, which
 * the fixture creates together with the displayer; the others cut the value to a whole count and
 * match a list or a row to it. Tests set a value and read the result at once, and run frames where
 * tweens, transitions or the destruction of copies take time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/text.h"
#include "motion/spawn/template_spawner.h"
#include "transitions/simple_transition_manager.h"
#include "transitions/tests/transition_recorder.h"
#include "ui/displayers/count_number_displayers.h"
#include "ui/displayers/number_displayer.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

class NumberDisplayersTest : public engine::testing::EngineTest {
 protected:
  // The label is added first so that it is there when the displayer comes up on the same object.
  // The label field then points to the newest one, so Shown works just for the displayer made
  // last.
  template <class D>
  D* Displayer() {
    auto* object = Make("number");
    label = object->AddComponent<engine::Text>();
    return object->AddComponent<D>();
  }
  template <class D>
  std::string Shown(D* displayer, float value) {
    displayer->SetValue(value);
    return label->text();
  }
  engine::Text* label = nullptr;
};

TEST_F(NumberDisplayersTest, DigitalDisplayerRoundsCapsAndPads) {
  using Method = DigitalDisplayer::FloatToIntMethods;
  // Round takes halves to the even neighbour, so 7.5 gives 8, 6.5 gives 6 and -2.5 gives -2. The
  // minus sign does not count towards the three digits, and a longer number is not cut.
  const struct {
    float value;
    // 0 means no cap, and the cap works from above alone: 150 becomes 99 but -150 stays.
    int maxValue;
    Method method;
    const char* text;
  } cases[] = {
      {7.5f, 0, Method::Round, "008"},  {6.5f, 0, Method::Round, "006"},   {12.2f, 0, Method::Round, "012"},
      {1234, 0, Method::Round, "1234"}, {150, 99, Method::Round, "099"},   {-0.5f, 0, Method::Floor, "-001"},
      {2.1f, 0, Method::Ceil, "003"},   {-2.5f, 0, Method::Round, "-002"}, {-150, 99, Method::Round, "-150"},
  };
  for (const auto& c : cases) {
    auto* displayer = Displayer<DigitalDisplayer>();
    displayer->maxValue = c.maxValue;
    displayer->floatToIntMethod = c.method;
    EXPECT_EQ(Shown(displayer, c.value), c.text) << c.value;
  }
  auto* free = Displayer<DigitalDisplayer>();
  free->digitsCount = 0;
  EXPECT_EQ(Shown(free, 7), "7");
  EXPECT_EQ(free->stringFormat, "{0}");
  // The built format is kept when the digit count changes later.
  free->digitsCount = 5;
  // A format built anew would pad this to 00008.
  EXPECT_EQ(Shown(free, 8), "8");
}

TEST_F(NumberDisplayersTest, FloatAndFormatDisplayersWriteTheirFormats) {
  // Precision 0 leaves the value's own decimals, so 2.5 stays 2.5. Here a half goes up, 0.25 to
  // 0.3, where the digital displayer's Round would go to the even digit.
  const struct {
    int precision;
    float value;
    const char* text;
  } cases[] = {{2, 3.14159f, "3.14"}, {2, 0.5f, "0.50"}, {0, 2.5f, "2.5"}, {1, 0.25f, "0.3"}};
  for (const auto& c : cases) {
    auto* displayer = Displayer<FloatNumberDisplayer>();
    displayer->floatPrecision = c.precision;
    EXPECT_EQ(Shown(displayer, c.value), c.text) << c.precision << " " << c.value;
  }
  auto* format = Displayer<StringFormatNumberDisplayer>();
  EXPECT_EQ(Shown(format, 4.25f), "Number = 4.3");
}

TEST_F(NumberDisplayersTest, TimeDisplayerReplacesItsTokens) {
  // Minutes run on past an hour, so 3600 gives 60:00.000; 61.25 is one minute, one second and 250
  // thousandths.
  const struct {
    const char* format;
    float seconds;
    const char* text;
  } cases[] = {
      {"[m]:[s].[ms]", 0, "00:00.000"},
      {"[m]:[s].[ms]", 61.25f, "01:01.250"},
      {"[m]:[s].[ms]", 3600, "60:00.000"},
      {"[m]:[s].[ms]", 75.5f, "01:15.500"},
      {"[m]'[s]\"[ms]", 61.25f, "01'01\"250"},
      {"no tokens", 12, "no tokens"},
      {"[s]/[s]", 5, "05/05"},
  };
  for (const auto& c : cases) {
    auto* displayer = Displayer<TimeDisplayer>();
    displayer->timeFormat = c.format;
    EXPECT_EQ(Shown(displayer, c.seconds), c.text) << c.format << " " << c.seconds;
  }
  // 12 is the length of [m]:[s].[ms], counted as 3 + 1 + 3 + 1 + 4.
  EXPECT_EQ(TimeDisplayer().timeFormat.size(), 12u);
}

TEST_F(NumberDisplayersTest, EverySetDisplaysButTheTextChangesOnce) {
  auto* displayer = Displayer<DigitalDisplayer>();
  int changes = 0;
  displayer->TextDisplayer()->TextChanged.Add([&](TextDisplayer*) { ++changes; });
  displayer->SetValue(3);
  displayer->SetValue(3);
  EXPECT_EQ(changes, 1);
  displayer->SetValueAsInt(4);
  EXPECT_EQ(label->text(), "004");
  displayer->SetValue(-2.9f);
  // Taken as an int the value is cut towards zero, so -2.9 gives -2 where rounding would give -3.
  EXPECT_EQ(displayer->ValueAsInt(), -2);
}

TEST_F(NumberDisplayersTest, TweenValueToMovesLinearlyAndLandsOnTheTarget) {
  auto* displayer = Displayer<FloatNumberDisplayer>();
  displayer->TweenValueTo(10, 1);
  RunFor(0.5f, 0.05f);
  EXPECT_NEAR(displayer->Value(), 5, 0.01f);
  // A new tween replaces the running one.
  displayer->TweenValueTo(0, 0.5f);
  RunFor(0.6f, 0.05f);
  EXPECT_EQ(displayer->Value(), 0);
  EXPECT_EQ(label->text(), "0.0");
  // No time: at once.
  for (const float time : {0.f, -1.f}) {
    displayer->TweenValueTo(7, time);
    EXPECT_EQ(displayer->Value(), 7);
    EXPECT_EQ(label->text(), "7.0");
    displayer->SetValue(0);
  }
}

TEST_F(NumberDisplayersTest, InstancesFollowTheValueUpToTheCap) {
  auto* item = Make("heart");
  item->SetActive(false);
  auto* root = Make("root");
  root->transform()->SetPositionAndRotation({1, 2, 0}, engine::Quaternion::identity);
  auto* displayer = Make("hearts")->AddComponent<ObjectInstancesNumberDisplayer>();
  displayer->template_ = item;
  displayer->root = root->transform();
  displayer->SetValue(5);
  ASSERT_EQ(displayer->instances.size(), 5u);
  // Copies hang under the displayer; root lends them its position and is not their parent.
  EXPECT_EQ(displayer->instances[0]->transform()->parent(), displayer->transform());
  EXPECT_EQ(displayer->instances[0]->transform()->localPosition(), engine::Vector3(1, 2, 0));
  // These copied references outlast the shrinking list and turn false once their objects are
  // destroyed, which the Tick completes.
  const std::vector<engine::Ref<engine::GameObject>> first = displayer->instances;
  displayer->SetValue(2);
  ASSERT_EQ(displayer->instances.size(), 2u);
  EXPECT_EQ(displayer->instances[1], first[1]);
  Tick();
  for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(first[i]) << i;
  displayer->SetValue(2.9f);
  EXPECT_EQ(displayer->instances.size(), 2u);

  // As a float this is 2147483648, one past the largest 32-bit int, so the limit has to apply
  // before the value can serve as a count.
  displayer->SetValue(2147483647.f);
  EXPECT_EQ(displayer->instances.size(), static_cast<std::size_t>(kMaxCountInstances));
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"Display value 2.1474836E+09 is beyond the limit of 256 instances."});
  displayer->SetValue(-3);
  EXPECT_TRUE(displayer->instances.empty());
}

TEST_F(NumberDisplayersTest, SpawnsComeFromTheTemplateSpawner) {
  auto* item = Make("star");
  item->SetActive(false);
  auto* object = Make("stars");
  auto* spawner = object->AddComponent<TemplateSpawner>();
  spawner->SetTemplate(item);
  auto* displayer = object->AddComponent<TemplateSpawnsNumberDisplayer>();
  displayer->SetValue(3);
  ASSERT_EQ(displayer->Instances().size(), 3u);
  EXPECT_NE(displayer->Instances()[2], nullptr);
  displayer->SetValue(1);
  EXPECT_EQ(displayer->Instances().size(), 1u);
  // A spawner that gives nothing still counts.
  spawner->SetTemplate(nullptr);
  displayer->SetValue(2);
  EXPECT_EQ(displayer->Instances().size(), 2u);
  EXPECT_EQ(displayer->Instances()[1], nullptr);
}

TEST_F(NumberDisplayersTest, TransitionsShowTheFirstOnesAndWarnOutsideTheRange) {
  auto* displayer = Make("stars")->AddComponent<ObjectTransitionsNumberDisplayer>();
  for (const char* name : {"a", "b", "c"})
    displayer->transitions.emplace_back(
        testing::AddManager<SimpleTransitionManager>(world(), name, [](SimpleTransitionManager&) {}));
  // Three transitions give the range 0 to 3. 2.5 is inside it and shows two; 3.5 still shows three
  // but warns, because the check looks at the value before it is cut.
  const struct {
    float value;
    int shown;
    const char* warning;
  } cases[] = {
      {2.5f, 2, nullptr},
      {3.5f, 3, "Display value 3.5 out of display range: 0~3"},
      {-1, 0, "Display value -1 out of display range: 0~3"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, as the log would otherwise keep the warning of the one before.
    logs().Clear();
    displayer->SetValue(c.value);
    RunFor(2);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(displayer->transitions[static_cast<std::size_t>(i)]->IsStateIn(), i < c.shown) << c.value << " " << i;
    const std::vector<std::string> expected =
        c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
    EXPECT_EQ(logs().Texts(engine::LogType::Warning), expected) << c.value;
  }
}

}  // namespace
}  // namespace wx

/*
 * Checks how displayers turn number behaviours into label text, from the chosen properties through
 * the format to the string on the label. Each test builds its numbers first, then a displayer
 * whose settings are complete before it is enabled, since enabling draws the first text. The
 * single-number displayer redraws on the frame after a property moves, while the list displayer
 * follows a value at once.
 */
#include "localization/number_behaviour_text_displayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/text.h"
#include "framework/numbers/int_behaviour.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

using Types = NumberBehaviourTextDisplayer::ValueTypes;

class NumberBehaviourTextDisplayersTest : public engine::testing::EngineTest {
 protected:
  // The bounds are set before the value, so the value meets the range the case asks for rather
  // than the component's initial one.
  IntBehaviour* Number(int value, int min = 0, int max = 10) {
    auto* number = Make("number")->AddComponent<IntBehaviour>();
    number->SetMaxValue(max);
    number->SetMinValue(min);
    number->SetValue(value);
    return number;
  }
  // A displayer on a fresh, inactive object with a text; `setup` runs before it is enabled.
  template <class D, class Setup>
  D* Displayer(Setup setup) {
    auto* object = Make("label");
    object->SetActive(false);
    label = object->AddComponent<engine::Text>();
    auto* displayer = object->AddComponent<D>();
    displayer->textDisplayer = object->AddComponent<GenericTextDisplayer>();
    setup(*displayer);
    object->SetActive(true);
    return displayer;
  }
  // Points at the text of the displayer made last: a second Displayer call in one test moves it
  // away from the first label.
  engine::Text* label = nullptr;
};

TEST_F(NumberBehaviourTextDisplayersTest, ShowsTheChosenPropertiesThroughTheFormat) {
  // With 3 in 0..10, Progress is 0.3 and prints as 30%. An empty format joins the values with a
  // comma and a space, and an empty type list shows the value alone.
  const struct {
    std::vector<Types> types;
    const char* format;
    const char* text;
  } cases[] = {
      {{Types::Value}, "{0}", "3"},
      {{Types::Value, Types::Max}, "{0}/{1}", "3/10"},
      {{Types::Value, Types::Min, Types::Max}, "", "3, 0, 10"},
      {{Types::Progress}, "{0:0%}", "30%"},
      {{}, "{0}", "3"},
  };
  for (const auto& c : cases) {
    IntBehaviour* number = Number(3);
    auto* displayer = Displayer<NumberBehaviourTextDisplayer>([&](NumberBehaviourTextDisplayer& d) {
      d.numberBehaviour = number;
      d.valueTypes = c.types;
      d.defaultTextFormat = c.format;
    });
    EXPECT_EQ(label->text(), c.text) << c.format;
    // Holds for the case with no types too, so the displayer itself fills an empty list when it is
    // enabled.
    EXPECT_FALSE(displayer->valueTypes.empty());
  }
}

TEST_F(NumberBehaviourTextDisplayersTest, RedrawsAfterTheFrameWhenAPropertyMoved) {
  IntBehaviour* number = Number(3);
  std::vector<std::string> updates;
  Displayer<NumberBehaviourTextDisplayer>([&](NumberBehaviourTextDisplayer& d) {
    d.numberBehaviour = number;
    d.valueTypes = {Types::Value, Types::Max};
    d.defaultTextFormat = "{0}/{1}";
    d.onTextUpdate.AddListener([&](std::string text) { updates.push_back(text); });
  });
  // The change only marks the text as stale: the label keeps 3/10 until the next Tick.
  number->SetMaxValue(12);
  EXPECT_EQ(label->text(), "3/10");
  Tick();
  EXPECT_EQ(label->text(), "3/12");
  Tick();
  // The first entry comes from enabling, the second from the first Tick. The second Tick adds
  // none, because nothing moved in between.
  EXPECT_EQ(updates, (std::vector<std::string>{"3/10", "3/12"}));
}

TEST_F(NumberBehaviourTextDisplayersTest, WithoutANumberTheTextIsEmptyAndAnInvalidFormatFallsBack) {
  std::vector<std::string> updates;
  auto* displayer = Displayer<NumberBehaviourTextDisplayer>([&](NumberBehaviourTextDisplayer& d) {
    d.onTextUpdate.AddListener([&](std::string text) { updates.push_back(text); });
  });
  // Even with no number the listener is called once, with an empty string.
  EXPECT_EQ(updates, std::vector<std::string>{""});
  EXPECT_EQ(displayer->CurrentTextFormat(), "{0}");
  displayer->textFormat = LocalizedText("hp {0}");
  EXPECT_EQ(displayer->CurrentTextFormat(), "hp {0}");
  // Assigning a number redraws at once, with no Tick needed, and uses the localized format set
  // above.
  displayer->SetNumberBehaviour(Number(7));
  EXPECT_EQ(label->text(), "hp 7");
}

TEST_F(NumberBehaviourTextDisplayersTest, TheListDisplayerSkipsMissingMembersAndFollowsChanges) {
  IntBehaviour* a = Number(1);
  IntBehaviour* c = Number(3);
  Displayer<NumberBehavioursTextDisplayer>([&](NumberBehavioursTextDisplayer& d) {
    // The null member takes up no placeholder, so the third entry fills {1}, not {2}.
    d.numberBehaviours = {a, nullptr, c};
    d.defaultTextFormat = "{0}+{1}";
  });
  EXPECT_EQ(label->text(), "1+3");
  c->SetValue(4);
  EXPECT_EQ(label->text(), "1+4");

  auto* silent =
      Displayer<NumberBehavioursTextDisplayer>([&](NumberBehavioursTextDisplayer& d) { d.numberBehaviours = {a}; });
  // Taking the text displayer away after the first draw leaves nothing to write to. The change of
  // a to 2 must then pass without failing, and this label keeps its 1.
  silent->textDisplayer = nullptr;
  a->SetValue(2);
  EXPECT_EQ(label->text(), "1");
}

}  // namespace
}  // namespace wx

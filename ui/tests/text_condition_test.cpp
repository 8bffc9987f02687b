/*
 * Tests a switch condition that compares the text held by a displayer. The first test evaluates
 * HasMetCondition on demand, with and without a displayer. The second counts the announcements the
 * condition makes when that displayer's text changes, which depend on it being enabled at that
 * moment.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/tests/condition_test.h"
#include "ui/displayers/switch_condition_text.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

using Method = SwitchConditionStringBase::CompareMethod;

// A displayer that keeps the text it is given.
class NoteDisplayer : public TextDisplayer {
 public:
  std::optional<std::string> shown;
  void Display(const std::string& text) override { shown = text; }
  std::optional<std::string> GetDisplayingText() override { return shown; }
};

using TextConditionTest = testing::ConditionTest;

TEST_F(TextConditionTest, ATextConditionTestsWhatItsDisplayerShows) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionText>();
  condition->compareMethod = Method::IsNullOrEmpty;
  // With no displayer there is no text at all, and IsNullOrEmpty counts that as met.
  EXPECT_EQ(condition->StringValue(), std::nullopt);
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "None 为空");

  auto* title = Make("title")->AddComponent<NoteDisplayer>();
  condition->textDisplayer = title;
  EXPECT_TRUE(condition->HasMetCondition());  // nothing shown yet
  title->SetText("Fire");
  EXPECT_FALSE(condition->HasMetCondition());
  condition->compareMethod = Method::Contains;
  // One match is enough: "Fire" lacks "Water" but contains "ir".
  condition->compareStrings = {"Water", "ir"};
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "title 包含: Water 或 ir");
}

TEST_F(TextConditionTest, ATextConditionAnnouncesTheDisplayersChangesWhileEnabled) {
  auto* condition = Condition<SwitchConditionText>();
  auto* title = condition->gameObject()->AddComponent<NoteDisplayer>();
  condition->Reset();  // takes the displayer on its own object
  EXPECT_TRUE(condition->textDisplayer == title);
  // Held by reference, so the later checks see the count move.
  const int& announced = Count(condition);
  title->SetText("before");
  Enable(condition);
  EXPECT_EQ(announced, 0);  // the enable itself announces nothing
  title->SetText("Fire");
  title->SetText("Fire");  // no change
  EXPECT_EQ(announced, 1);
  condition->SetEnabled(false);
  title->SetText("Water");
  EXPECT_EQ(announced, 1);
  condition->SetEnabled(true);
  // The total of 2 shows that neither "Water", written while disabled, nor the second enable was
  // announced.
  title->SetText("Earth");
  EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace wx

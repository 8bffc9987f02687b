/*
 * Checks the starting values of Text and InputField, then changes them and makes sure that a copy
 * of their object carries the changed values.
 */
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

class UiTextTest : public testing::EngineTest {};

TEST_F(UiTextTest, LabelsAndFieldsStartEmptyAndTravelWithCopies) {
  auto* form = Make("form");
  auto* label = form->AddComponent<Text>();
  auto* field = form->AddComponent<InputField>();
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->fontSize(), 14);
  EXPECT_EQ(label->alignment(), TextAnchor::UpperLeft);
  EXPECT_TRUE(label->supportRichText());
  EXPECT_EQ(label->color(), Color::white);
  EXPECT_EQ(field->text(), "");
  // The text is kept with its markup as written; neither the getter nor the copy may strip the
  // tags.
  label->SetText("<color=#FF8000FF>Name</color>");
  label->SetFontSize(30);
  label->SetAlignment(TextAnchor::MiddleCenter);
  // This and the other label settings differ from the defaults checked above, so a copy that
  // merely started afresh would fail.
  label->SetSupportRichText(false);
  label->SetColor(Color::black);
  field->SetText("Mage");
  auto* copy = Instantiate(form);
  ASSERT_NE(copy, nullptr);
  const Text* copiedLabel = copy->GetComponent<Text>();
  EXPECT_EQ(copiedLabel->text(), "<color=#FF8000FF>Name</color>");
  EXPECT_EQ(copiedLabel->fontSize(), 30);
  EXPECT_EQ(copiedLabel->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(copiedLabel->supportRichText());
  EXPECT_EQ(copiedLabel->color(), Color::black);
  // The field sits on the same object as the label, so one Instantiate has to copy both.
  EXPECT_EQ(copy->GetComponent<InputField>()->text(), "Mage");
}

}  // namespace
}  // namespace engine

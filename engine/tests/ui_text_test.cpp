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
  EXPECT_EQ(field->text(), "");
  label->SetText("Name");
  field->SetText("Mage");
  auto* copy = Instantiate(form);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Text>()->text(), "Name");
  EXPECT_EQ(copy->GetComponent<InputField>()->text(), "Mage");
}

}  // namespace
}  // namespace engine

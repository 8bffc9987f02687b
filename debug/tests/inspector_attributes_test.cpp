// The inspector attributes' data as the declarations build it.
#include "debug/tools/inspector_attributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

using InspectorAttributesTest = engine::testing::EngineTest;

TEST_F(InspectorAttributesTest, MultiPropertyTextsBecomeConditions) {
  // Of these six texts, the three that give both a name and an operator become conditions; "==1"
  // has no name, "plain" no operator and "==" neither name nor values. The survivors keep their
  // order, so "kind!=x" moves up to index 2.
  VisibleByMultiProperties multi({"mode==1,2", "speed != 0.5", "==1", "plain", "==", "kind!=x"});
  const auto& built = multi.propertyVisibilities();
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(built[0].propertyName, "mode");
  EXPECT_EQ(built[0].values, (std::vector<float>{1, 2}));
  EXPECT_TRUE(built[0].visibleOnContainsValues);
  EXPECT_EQ(built[1].propertyName, "speed ") << "the name keeps its blanks";
  EXPECT_EQ(built[1].values, (std::vector<float>{0.5f}));
  EXPECT_FALSE(built[1].visibleOnContainsValues);
  EXPECT_EQ(built[2].propertyName, "kind");
  EXPECT_TRUE(built[2].values.empty()) << "a part that is not a number is left out";
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "Failed to find operator (==, !=) in propertyVisibilityString: plain"));
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 4);
  // The rebuild is triggered by the number of texts, seven against the earlier six. The checks
  // through the reference built come before this line, since a rebuild may change what it refers
  // to.
  multi.propertyVisibilityStrings.push_back("on==1");
  EXPECT_EQ(multi.propertyVisibilities().size(), 4u) << "built again when the texts' number changed";
}

TEST_F(InspectorAttributesTest, ValueAttributesKeepTheirRangeInOrder) {
  // The bounds are given the wrong way round here, and the larger one must still end up as max.
  EXPECT_EQ(ClampAttribute(5, 1).max, 5);
  EXPECT_EQ(StepRange(2, 1, 0.5f).max, 2);
  const StepperInt plain;
  EXPECT_EQ(plain.step, 1);
  EXPECT_EQ(plain.min, INT_MIN);
  EXPECT_EQ(plain.max, INT_MAX);
  // The step comes first, then the two bounds: step 2 with 10 and 3 gives a max of 10.
  EXPECT_EQ(StepperInt(2, 10, 3).max, 10);
  EXPECT_EQ(PopupString({"a", "b"}).Describe(), "PopupString(a, b)");
}

TEST_F(InspectorAttributesTest, InvisibleFormsHideWhereVisibleFormsShow) {
  using Method = SwitchConditionFloatBase::CompareMethod;
  // Pointers to the base let one table hold all the attribute types. The flag is what
  // VisibleOnMetCondition must return: true shows the field when its condition is met, false hides
  // it.
  const std::vector<std::pair<std::shared_ptr<VisibilityByProperty>, bool>> cases = {
      {std::make_shared<VisibleByBoolProperty>("on"), true},
      {std::make_shared<InvisibleByBoolProperty>("on"), false},
      {std::make_shared<VisibleByEnumProperty>("mode", std::vector<int>{1, 3}), true},
      {std::make_shared<InvisibleByEnumProperty>("mode", 2), false},
      {std::make_shared<VisibleByFloatProperty>("speed", 1.5f, Method::Less), true},
      {std::make_shared<InvisibleByFloatProperty>("speed", 1.5f, Method::Less), false},
      {std::make_shared<VisibleByIntProperty>("count", 3, Method::Greater), true},
      {std::make_shared<InvisibleByIntProperty>("count", 3), false},
      {std::make_shared<VisibleByRefPropertyNotNull>("target"), true},
      {std::make_shared<InvisibleByRefPropertyNotNull>("target"), false},
      {std::make_shared<VisibleByStringPropertyNotEmpty>("name"), true},
      {std::make_shared<InvisibleByStringPropertyNotEmpty>("name"), false},
  };
  for (const auto& [attribute, visible] : cases)
    EXPECT_EQ(attribute->VisibleOnMetCondition(), visible) << attribute->Describe();
  // With no index given, the attribute compares against index 0.
  EXPECT_EQ(VisibleByEnumProperty("mode").targetEnumValueIndexes, std::vector<int>{0});
  EXPECT_EQ(InvisibleByIntProperty("count", 3).compareMethod, Method::Equal);
}

}  // namespace
}  // namespace wx

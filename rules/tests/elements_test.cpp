/*
 * Checks the cycle in which one element generates the next, and the assets that get their element
 * from their name. The cycle tests need no world, while the asset tests create theirs in the
 * resources of the engine fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "rules/board/element_info.h"
#include "rules/board/element_type.h"
#include "rules/board/element_utilities.h"

namespace wx {
namespace {

using engine::testing::EngineTest;
using enum ElementType;

TEST(ElementCycleTest, EachElementGeneratesTheNextOfTheCycle) {
  struct Case {
    int from;
    ElementType generated;
  };
  // Values outside 0 to 4, here -1 and 5, give Fire.
  for (const Case& c :
       {Case{0, Water}, Case{1, Fire}, Case{2, Wood}, Case{3, Earth}, Case{4, Metal}, Case{-1, Fire}, Case{5, Fire}}) {
    EXPECT_EQ(ElementUtilities::GetSupportedElementalType(static_cast<ElementType>(c.from)), c.generated) << c.from;
  }
}

// From Metal the steps run Water, Wood, Fire, Earth and back to Metal.
TEST(ElementCycleTest, FiveStepsComeBackToTheStart) {
  for (ElementType start : {Metal, Wood, Water, Fire, Earth}) {
    ElementType element = start;
    for (int i = 0; i < 5; ++i) element = ElementUtilities::GetSupportedElementalType(element);
    EXPECT_EQ(element, start);
  }
}

class ElementInfoTest : public EngineTest {
 protected:
  ElementInfo* MakeInfo(const std::string& name) {
    return world().resources().CreateAt<ElementInfo>("Elements/" + name, name);
  }
};

TEST_F(ElementInfoTest, TheElementIsReadFromTheAssetName) {
  struct Case {
    const char* name;
    int element;
  };
  // The name with both water and fire gives 2, which is Water. Matching is case sensitive, so
  // "Fire" stays unknown.
  for (const Case& c :
       {Case{"element_water_fire", 2}, Case{"fire", 3}, Case{"Fire", -1}, Case{"metal", 0}, Case{"stone", -1}}) {
    EXPECT_EQ(MakeInfo(c.name)->ElementTypeId(), c.element) << c.name;
  }
}

TEST_F(ElementInfoTest, AKnownElementIsKeptAndAnUnknownOneIsReadAgain) {
  ElementInfo* info = MakeInfo("Wood");
  EXPECT_EQ(info->ElementTypeId(), -1);
  // The failed reading of "Wood" was not kept, so the new name is read. Once Wood is known, the
  // rename to earth changes nothing.
  info->SetName("wood");
  EXPECT_EQ(info->ElementType(), Wood);
  info->SetName("earth");
  EXPECT_EQ(info->ElementType(), Wood);
  EXPECT_EQ(info->elementTypeId, 1);
}

TEST_F(ElementInfoTest, TheFirstLoadedAssetOfAnElementIsFound) {
  // The capital letter makes this asset unknown, so the search passes over it although it was
  // created first.
  MakeInfo("Water");
  ElementInfo* water = MakeInfo("water");
  MakeInfo("water_second");
  EXPECT_EQ(ElementInfo::GetByElementType(Water), water);
  EXPECT_EQ(ElementInfo::GetByElementType(Earth), nullptr);
}

}  // namespace
}  // namespace wx

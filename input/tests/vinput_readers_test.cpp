#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"
#include "input/vinput/switch_condition_has_any_vinput.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {
namespace {

using engine::Ref;

class VinputReadersTest : public engine::testing::EngineTest {
 protected:
  VinputActionAsset* Action(std::string vinputName) {
    auto* action = world().resources().Create<VinputActionAsset>(vinputName);
    action->vinputName = std::move(vinputName);
    return action;
  }
};

class SwitchConditionHasAnyVinputTest : public VinputReadersTest {
 protected:
  SwitchConditionHasAnyVinput* MakeCondition() {
    auto* object = Make("condition");
    object->SetActive(false);
    auto* condition = object->AddComponent<SwitchConditionHasAnyVinput>();
    condition->ConditionChanged.Add([this](SwitchCondition*) { ++announced; });
    return condition;
  }
  int announced = 0;
};

TEST_F(SwitchConditionHasAnyVinputTest, HoldsWhileAListedButtonIsHeldOrAListedAxisIsNotZero) {
  auto* condition = MakeCondition();
  condition->buttonNames = {"Jump"};
  condition->axisNames = {"Horizontal"};
  condition->gameObject()->SetActive(true);
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(announced, 1) << "enabling announces";

  struct Step {
    bool jump;
    float horizontal;
    bool met;
    int announced;
  };
  const Step steps[] = {{true, 0, true, 2},      {true, 0, true, 2},  {false, -0.25f, true, 2},
                        {false, 0.5f, true, 2}, {false, 0, false, 3}, {true, 1, true, 4}};
  for (const Step& s : steps) {
    Vinput::SetButton("Jump", s.jump);
    Vinput::SetAxis("Horizontal", s.horizontal, true);
    Tick();
    EXPECT_EQ(condition->HasMetCondition(), s.met) << s.jump << " " << s.horizontal;
    EXPECT_EQ(announced, s.announced) << s.jump << " " << s.horizontal;
  }

  condition->SetEnabled(false);
  condition->SetEnabled(true);
  EXPECT_EQ(announced, 5) << "every enable announces, changed or not";
}

TEST_F(SwitchConditionHasAnyVinputTest, ActionsCountWhileTheyExistAndOnlyPlayerZeroIsRead) {
  auto* condition = MakeCondition();
  Ref<VinputActionAsset> zoom = Action("Zoom");
  condition->axisActions = {zoom};
  condition->buttonNames = {"", "Fire"};
  condition->gameObject()->SetActive(true);
  Vinput::SetButton(1, "Fire", true);
  Vinput::SetAxis("Zoom", 0.1f);
  Tick();
  EXPECT_TRUE(condition->HasMetCondition());
  world().DestroyImmediate(zoom.get());
  Tick();
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(SwitchConditionHasAnyVinputTest, TheDescriptionListsTheValidNamesInOrder) {
  auto* condition = MakeCondition();
  EXPECT_EQ(condition->ConditionDescription(), "无合法Vinput输入名，永远为false!");
  Ref<VinputActionAsset> gone = Action("Gone");
  world().DestroyImmediate(gone.get());
  condition->buttonActions = {gone, Action("")};
  condition->buttonNames = {""};
  EXPECT_EQ(condition->ConditionDescription(), "无合法Vinput输入名，永远为false!");

  condition->axisNames = {"Horizontal"};
  condition->axisActions = {Action("Zoom")};
  condition->buttonNames = {"", "Jump"};
  condition->buttonActions.push_back(Action("Fire"));
  EXPECT_EQ(condition->ConditionDescription(), "存在下列输入（Fire, Jump, Zoom, Horizontal）");
}

}  // namespace
}  // namespace wx

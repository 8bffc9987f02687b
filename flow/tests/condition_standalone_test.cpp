/*
 * Tests conditions that draw on the running program: commands, state machines, renderers, platform
 * facts, tagged objects, references, lights and the quality level. A typical test checks the
 * answer and the description, then counts announcements. Some conditions listen to events and
 * announce at once, others look again as frames pass, so their tests need Tick or RunFor before a
 * change shows. Where a test calls Enable, the source is assigned first and the enable adds one
 * announcement. The counts are running totals, so the order of steps matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/platform.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "flow/commands/wait_time_command.h"
#include "flow/conditions/switch_condition_children_visible.h"
#include "flow/conditions/switch_condition_command_is_executing.h"
#include "flow/conditions/switch_condition_development_build.h"
#include "flow/conditions/switch_condition_go_fsm_states.h"
#include "flow/conditions/switch_condition_has_tag_object.h"
#include "flow/conditions/switch_condition_is_editor.h"
#include "flow/conditions/switch_condition_is_editor_simulator.h"
#include "flow/conditions/switch_condition_is_null.h"
#include "flow/conditions/switch_condition_light_render_mode.h"
#include "flow/conditions/switch_condition_platform.h"
#include "flow/conditions/switch_condition_quality_level.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "flow/tests/condition_test.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::LightRenderMode;
using engine::RuntimePlatform;

using ConditionStandaloneTest = testing::ConditionTest;

// ---- Commands --------------------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, CommandIsExecutingIsFalseWithoutACommand) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionCommandIsExecuting>();
  // Both settings must give false: a missing command does not count as one that is not executing.
  for (bool executing : {true, false}) {
    condition->isExecuting = executing;
    EXPECT_FALSE(condition->HasMetCondition());
    EXPECT_EQ(condition->ConditionDescription(), "未指定Command，永远为false");
  }
}

TEST_F(ConditionStandaloneTest, CommandIsExecutingFollowsTheCommandsRuns) {
  auto* command = Make("Intro")->AddComponent<WaitTimeCommand>();
  auto* condition = Condition<SwitchConditionCommandIsExecuting>();
  // Assigned before Enable, so that enabling finds a command to listen to.
  condition->command = command;
  int& announced = Count(condition);
  Enable(condition);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "Command Intro 正在执行");

  command->Execute();  // Started
  EXPECT_EQ(announced, 2);
  EXPECT_TRUE(condition->HasMetCondition());
  // The run outlasts the command's default wait. Stopped and Ended are announced separately, which
  // takes the count from 2 to 4.
  RunFor(1.1f);  // Stopped, then Ended
  EXPECT_EQ(announced, 4);
  // Now the condition asks for the opposite, so the finished command satisfies it. Writing the
  // field announces nothing: the count is still 4 below.
  condition->isExecuting = false;
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "Command Intro 未执行");

  condition->SetEnabled(false);
  // This run has started, but the disabled condition no longer listens.
  command->Execute();
  EXPECT_EQ(announced, 4);
}

// ---- State machines --------------------------------------------------------------------------

class GoFsmStatesConditionTest : public testing::ConditionTest {
 protected:
  // "Menu" with the states A, B and C, at A.
  GoFsmController* Menu(const std::string& name = "Menu") {
    GameObject* menu = Make(name);
    // The controller needs its states and its default before it first becomes active, so the
    // object stays inactive while it is built.
    menu->SetActive(false);
    auto* controller = menu->AddComponent<GoFsmController>();
    for (const char* state : {"A", "B", "C"}) Make(state, menu)->AddComponent<GoFsmState>();
    // The argument true includes inactive objects, which is needed because the whole menu is
    // inactive here. The first state found is A.
    controller->defaultState = controller->GetComponentInChildren<GoFsmState>(true);
    menu->SetActive(true);
    return controller;
  }
  static GoFsmState* StateOf(GoFsmController* controller, int index) {
    // The index is not checked here, so it must be below the number of states; with Menu that
    // means 0 to 2.
    return controller->States()[static_cast<size_t>(index)].get();
  }
};

TEST_F(GoFsmStatesConditionTest, WithoutAControllerOrStatesItIsFalseEvenNegated) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionGoFsmStates>();
  // Negation does not apply while the controller or the states are missing; otherwise both cases
  // below would turn true.
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定FSM Controller，永远为false!");
  condition->SetFsmController(Menu());
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "Menu (GoFsmController) 未指定任何状态，永远为false！");
}

TEST_F(GoFsmStatesConditionTest, ItMatchesTheCurrentStateByComponentOrByName) {
  GoFsmController* menu = Menu();
  auto* condition = Make("condition")->AddComponent<SwitchConditionGoFsmStates>();
  condition->SetFsmController(menu);
  // States can be listed by component and by name together, and matching one of them is enough.
  // The null entry matches nothing but still takes a place in the description, hence "B, , C".
  condition->states = {StateOf(menu, 1), nullptr};
  condition->stateNames = {"C"};
  EXPECT_EQ(condition->ConditionDescription(), "Menu (GoFsmController) 处于以下状态: B, , C");
  EXPECT_FALSE(condition->HasMetCondition());
  menu->GotoStateAt(1);
  EXPECT_TRUE(condition->HasMetCondition());
  menu->GotoStateAt(2);
  EXPECT_TRUE(condition->HasMetCondition());  // by name only
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
  // A is in neither list, so the negated condition holds.
  menu->GotoStateAt(0);
  EXPECT_TRUE(condition->HasMetCondition());

  condition->states.clear();
  EXPECT_EQ(condition->ConditionDescription(), "Menu (GoFsmController) 【未】处于以下状态: C");
}

TEST_F(GoFsmStatesConditionTest, ItAnnouncesEveryChangeOfItsControllersState) {
  GoFsmController* menu = Menu();
  GoFsmController* other = Menu("Other");
  auto* condition = Condition<SwitchConditionGoFsmStates>();
  condition->fsmController = menu;
  int& announced = Count(condition);
  Enable(condition);
  EXPECT_EQ(announced, 1);
  menu->GotoNextState();
  menu->GotoNextState();
  // From A the first two calls reach B and C. C is the last state and there is no wrapping, so the
  // count stays at 3.
  menu->GotoNextState();  // the last again: no change
  EXPECT_EQ(announced, 3);

  condition->SetFsmController(menu);
  EXPECT_EQ(announced, 3);
  condition->SetFsmController(other);
  EXPECT_EQ(announced, 4);
  // The replaced controller is no longer heard. Only the other one's move to its second state
  // raises the count to 5.
  menu->GotoStateAt(0);
  other->GotoStateAt(1);
  EXPECT_EQ(announced, 5);
  condition->SetEnabled(false);
  other->GotoStateAt(2);
  condition->SetEnabled(true);
  // Enabling again while enabled must neither announce nor register twice. The first enable makes
  // the count 6, and the change below makes it 7.
  condition->SetEnabled(true);
  other->GotoStateAt(0);
  EXPECT_EQ(announced, 7);  // the enable and the change, once

  condition->SetFsmControllerByTransform(menu->transform());
  EXPECT_EQ(condition->FsmController(), menu);
}

TEST_F(GoFsmStatesConditionTest, AResetFindsAControllerBelowElseAbove) {
  GoFsmController* menu = Menu();
  auto* onChild = Make("child", menu->gameObject())->AddComponent<SwitchConditionGoFsmStates>();
  auto* onController = menu->gameObject()->AddComponent<SwitchConditionGoFsmStates>();
  auto* elsewhere = Make("elsewhere")->AddComponent<SwitchConditionGoFsmStates>();
  // The three cases are a controller on the parent, one on the same object, and none in reach,
  // which leaves the reference null.
  for (auto* condition : {onChild, onController, elsewhere}) condition->Reset();
  EXPECT_EQ(onChild->FsmController(), menu);
  EXPECT_EQ(onController->FsmController(), menu);
  EXPECT_EQ(elsewhere->FsmController(), nullptr);
}

// ---- Visibility ------------------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, ChildrenVisibleWatchesTheRenderersFoundAtTheFirstTest) {
  GameObject* group = Make("group");
  GameObject* hidden = Make("hidden", group);
  hidden->SetActive(false);
  auto* far = hidden->AddComponent<engine::Renderer>();
  auto* condition = group->AddComponent<SwitchConditionChildrenVisible>();
  EXPECT_EQ(condition->ConditionDescription(), "子物体可见");
  int& announced = Count(condition);
  // The first frame gathers the renderers below the group, including the one on the inactive
  // child. None is visible, so the answer does not change and nothing is announced.
  Tick();
  EXPECT_EQ(announced, 0);
  EXPECT_FALSE(condition->HasMetCondition());

  far->SetIsVisible(true);  // an inactive child's renderer counts
  Tick();
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(condition->HasMetCondition());
  // The renderer is still visible, but the condition announces a change of its answer, not each
  // frame in which it holds.
  Tick();
  EXPECT_EQ(announced, 1);

  // Hiding the only gathered renderer turns the answer false, although the late one is visible. A
  // fresh gathering would keep the answer true and the count at 1.
  far->SetIsVisible(false);
  auto* late = Make("late", group)->AddComponent<engine::Renderer>();
  late->SetIsVisible(true);  // added after the gathering: not seen
  Tick();
  EXPECT_EQ(announced, 2);
  EXPECT_FALSE(condition->HasMetCondition());

  // With the flag off the frame no longer tests visibility, so the reappearing renderer goes
  // unannounced.
  condition->updateEachFrame = false;
  far->SetIsVisible(true);
  Tick();
  EXPECT_EQ(announced, 2);
}

// ---- Build and platform ----------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, BuildAndPlatformConditionsReadThePlatformsFacts) {
  GameObject* object = Make("facts");
  auto* development = object->AddComponent<SwitchConditionDevelopmentBuild>();
  auto* editor = object->AddComponent<SwitchConditionIsEditor>();
  auto* simulator = object->AddComponent<SwitchConditionIsEditorSimulator>();
  auto* platform = object->AddComponent<SwitchConditionPlatform>();
  // The conditions read these facts at each call, so a changed field shows in the next check
  // without enabling anything again.
  engine::Platform& facts = world().platform();

  facts.isDevelopmentBuild = true;
  facts.isEditor = false;
  facts.platform = RuntimePlatform::Android;
  EXPECT_TRUE(development->HasMetCondition());
  EXPECT_FALSE(editor->HasMetCondition());
  EXPECT_FALSE(simulator->HasMetCondition());
  // No platform is listed yet, and an empty list matches nothing.
  EXPECT_FALSE(platform->HasMetCondition());
  EXPECT_EQ(platform->ConditionDescription(), "未指定任何平台！永远为false！");

  platform->activePlatforms = {RuntimePlatform::IPhonePlayer, RuntimePlatform::Android};
  EXPECT_TRUE(platform->HasMetCondition());
  EXPECT_EQ(platform->ConditionDescription(), "运行在以下平台: IPhonePlayer, Android");
  facts.platform = RuntimePlatform::LinuxPlayer;
  EXPECT_FALSE(platform->HasMetCondition());

  facts.isDevelopmentBuild = false;
  facts.isEditor = true;
  EXPECT_FALSE(development->HasMetCondition());
  EXPECT_TRUE(editor->HasMetCondition());
  // The field states which mode is wanted. The program still runs in the editor, so asking for the
  // opposite fails.
  editor->isEditor = false;
  EXPECT_FALSE(editor->HasMetCondition());
  // The editor fact is true here, yet the simulator condition stays false, so it needs more than
  // that fact.
  EXPECT_FALSE(simulator->HasMetCondition());

  EXPECT_EQ(development->ConditionDescription(), "当前版本为Development Build");
  EXPECT_EQ(editor->ConditionDescription(), "未处于编辑器模式");
  editor->isEditor = true;
  EXPECT_EQ(editor->ConditionDescription(), "处于编辑器模式");
  EXPECT_EQ(simulator->ConditionDescription(), "运行于Editor Simulator中");
}

// ---- Tagged objects --------------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, HasTagObjectCountsTheListedTagsTogether) {
  Make("goblin")->SetTag("Enemy");
  Make("dragon")->SetTag("Boss");
  Make("sleeping")->SetTag("Enemy");
  world().Find("sleeping")->SetActive(false);  // only active objects count
  auto* condition = Make("condition")->AddComponent<SwitchConditionHasTagObject>();
  EXPECT_TRUE(condition->HasMetCondition());  // one "Enemy" by default
  // Matches are added up over the tags: one active Enemy and one Boss make 2. The empty tag adds
  // nothing, though it leaves a gap in the description.
  condition->tagsToFind = {"Enemy", "", "Boss"};
  condition->SetTargetCount(2);
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "有至少2个物体标记了这些Tag: Enemy, , Boss");
  // The sleeping Enemy would be the third, so this fails only because inactive objects are left
  // out.
  condition->SetTargetCount(3);
  EXPECT_FALSE(condition->HasMetCondition());
  condition->tagsToFind.clear();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定任何Tag！永远为false！");
}

TEST_F(ConditionStandaloneTest, HasTagObjectLooksOnlyOncePerIntervalOfGameTime) {
  auto* condition = Condition<SwitchConditionHasTagObject>();
  int& announced = Count(condition);
  Make("goblin")->SetTag("Enemy");
  Enable(condition);
  RunFor(0.4f);  // the goblin would be found, but the first look waits for the interval
  EXPECT_EQ(announced, 0);
  // At 0.6 s in total the first look has taken place. It finds the goblin, and the answer turns
  // from false to true.
  RunFor(0.2f);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(condition->lastFindResult);
  // Further looks find the goblin again, and an unchanged result is not announced.
  RunFor(1.f);
  EXPECT_EQ(announced, 1);

  world().Find("goblin")->SetTag("Untagged");
  world().time().SetTimeScale(0);  // game time stands still: no look
  RunFor(2.f);
  EXPECT_EQ(announced, 1);
  world().time().SetTimeScale(1);
  // Game time moves again and 0.8 s is longer than the interval, so a look finds no Enemy and
  // announces the change to false.
  RunFor(0.8f);
  EXPECT_EQ(announced, 2);
}

// ---- Object references -----------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, IsNullHoldsWithoutAnObjectAndForADestroyedOne) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionIsNull>();
  int& announced = Count(condition);
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "CurrentObject为空");

  GameObject* target = Make("target");
  condition->SetCurrentObject(target);
  // Setting the same object again is no change, so both calls together announce once.
  condition->SetCurrentObject(target);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(condition->HasMetCondition());
  // The condition still refers to the target, but a destroyed object counts as null. The
  // destruction itself is not announced: the count is 1 before it and reaches 2 only with the next
  // object set.
  engine::DestroyImmediate(target);
  EXPECT_TRUE(condition->HasMetCondition());

  condition->negateResult = true;
  condition->targetName = "Target";
  // The reference still points at the destroyed object, so the negated condition fails until
  // another object is set.
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "Target非空");
  condition->ReceiveMessage("SetCurrentObject", engine::Ref<engine::Object>(Make("another")));
  EXPECT_EQ(announced, 2);
  EXPECT_TRUE(condition->HasMetCondition());
}

// ---- Lights ----------------------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, LightRenderModeTestsTheLightsModeAndNamesTheModes) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionLightRenderMode>();
  // Without a light the answer is false, whatever modes are listed.
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定targetLight！永远为false！");
  auto* lamp = Make("Lamp")->AddComponent<engine::Light>();
  condition->targetLight = lamp;
  // The condition wants ForceVertex by default, while a new light is in automatic mode.
  EXPECT_FALSE(condition->HasMetCondition());  // automatic
  EXPECT_EQ(condition->ConditionDescription(), "光源 Lamp 渲染模式为: ForceVertex");
  lamp->SetRenderMode(LightRenderMode::ForceVertex);
  EXPECT_TRUE(condition->HasMetCondition());
  condition->renderModes = {LightRenderMode::Auto, LightRenderMode::ForcePixel};
  EXPECT_EQ(condition->ConditionDescription(), "光源 Lamp 渲染模式为: Auto, ForcePixel");
  // An empty list of modes matches none, and the description then says so while still naming the
  // light.
  condition->renderModes.clear();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "光源 Lamp 未指定任何渲染模式！永远为false！");
}

TEST_F(ConditionStandaloneTest, LightRenderModeAnnouncesAChangeOfModeInTheNextFrame) {
  auto* lamp = Make("Lamp")->AddComponent<engine::Light>();
  auto* condition = Make("condition")->AddComponent<SwitchConditionLightRenderMode>();
  int& announced = Count(condition);
  Tick();
  EXPECT_EQ(announced, 0);  // no light yet
  // The condition compares the light's mode with the last one it saw, which starts as automatic.
  // Gaining a light in that same mode is therefore no change.
  condition->targetLight = lamp;
  Tick();
  EXPECT_EQ(announced, 0);  // automatic, as the condition started
  lamp->SetRenderMode(LightRenderMode::ForceVertex);
  // Setting the mode announces nothing by itself; the condition notices it when the next frame
  // compares the modes.
  EXPECT_EQ(announced, 0);
  Tick();
  EXPECT_EQ(announced, 1);
  Tick();
  EXPECT_EQ(announced, 1);
  // The mode does change once more, but with the flag off the frame does not announce it.
  condition->switchOnRenderModeChanged = false;
  lamp->SetRenderMode(LightRenderMode::ForcePixel);
  Tick();
  EXPECT_EQ(announced, 1);
}

// ---- Quality level ---------------------------------------------------------------------------

TEST_F(ConditionStandaloneTest, QualityLevelByDefaultHoldsAtLevelZero) {
  auto& quality = engine::QualitySettings::Of(world());
  auto* condition = Make("condition")->AddComponent<SwitchConditionQualityLevel>();
  // The level is set explicitly, so the check does not depend on the level the world starts with.
  quality.SetQualityLevel(0);
  EXPECT_TRUE(condition->HasMetCondition());
  quality.SetQualityLevel(1);
  EXPECT_FALSE(condition->HasMetCondition());
  // The description names the listed levels, not the current one: the level is 1, but the text
  // still shows 0.
  EXPECT_EQ(condition->ConditionDescription(), "在以下画质: (0)Very Low");

  // One match is enough, and level 1 is current. The entries 6 and -1 name no level; they do no
  // harm to the match and are described as invalid instead of being used as an index.
  condition->qualityLevels = {1, 6, -1};
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "在以下画质: (1)Low, (6)无效画质, (-1)无效画质");
  condition->qualityLevels.clear();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "<color=red>未指定任何画质！永远为false！</color>");
}

TEST_F(ConditionStandaloneTest, QualityLevelAnnouncesOnEnableAndAtEveryChangeWhileEnabled) {
  auto& quality = engine::QualitySettings::Of(world());
  auto* condition = Condition<SwitchConditionQualityLevel>();
  int& announced = Count(condition);
  Enable(condition);
  EXPECT_EQ(announced, 1);
  quality.SetQualityLevel(2);
  // Setting the level it already has is not a change, so only the first call counts.
  quality.SetQualityLevel(2);
  EXPECT_EQ(announced, 2);
  condition->SetEnabled(false);
  quality.SetQualityLevel(3);
  EXPECT_EQ(announced, 2);
  condition->SetEnabled(true);
  // Enabling makes the count 3 and this change makes it 4. The level set while disabled is not
  // made up for separately.
  quality.SetQualityLevel(0);
  EXPECT_EQ(announced, 4);
}

}  // namespace
}  // namespace wx

/*
 * Checks the conditions that compare a current value with a list: device type, active scene,
 * current object, transition state and the activity of scene objects. They share one rule for an
 * empty list, tested in a single table, and differ in how they announce. The scene and state
 * conditions follow events, the object condition announces from its setter, and the scene object
 * condition compares its answer from frame to frame. Expected announcement counts are running
 * totals, so a wrong number may come from an earlier step of the same test.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "flow/conditions/switch_condition_active_scene.h"
#include "flow/conditions/switch_condition_device_type.h"
#include "flow/conditions/switch_condition_objects.h"
#include "flow/conditions/switch_condition_scene_object_active.h"
#include "flow/conditions/switch_condition_transition_state.h"
#include "flow/tests/condition_test.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

using engine::DeviceType;
using engine::Ref;
using StateTypes = TransitionManager::StateTypes;

using ConditionValueListTest = testing::ConditionTest;

TEST_F(ConditionValueListTest, AnEmptyListAnswersItsNegationAndSaysSo) {
  struct Case {
    const char* typeName;
    // Returning the base pointer lets one table hold conditions of different component types.
    std::function<SwitchCondition*(engine::GameObject*, bool negate)> add;
  };
  // Works on the concrete pointer type and hands it back, so a case can add and configure its
  // component in one expression.
  auto with = [](auto* condition, bool negate) {
    condition->negateResult = negate;
    return condition;
  };
  // The keyword "template" is needed because the type of go is only known when the lambda is
  // instantiated. The first column doubles as the object's name and as the words expected in the
  // description.
  const Case cases[] = {
      {"设备类型", [&](auto* go, bool n) { return with(go->template AddComponent<SwitchConditionDeviceType>(), n); }},
      {"当前激活场景名",
       [&](auto* go, bool n) { return with(go->template AddComponent<SwitchConditionActiveScene>(), n); }},
      {"Objects", [&](auto* go, bool n) { return with(go->template AddComponent<SwitchConditionObjects>(), n); }},
      {"状态", [&](auto* go, bool n) { return with(go->template AddComponent<SwitchConditionTransitionState>(), n); }},
      {"SceneObject",
       [&](auto* go, bool n) { return with(go->template AddComponent<SwitchConditionSceneObjectActive>(), n); }},
  };
  for (const Case& c : cases) {
    for (bool negate : {false, true}) {
      SwitchCondition* condition = c.add(Make(c.typeName), negate);
      // Nothing can match an empty list, so the plain answer is false and the negated one true,
      // which makes the answer equal to the flag.
      EXPECT_EQ(condition->HasMetCondition(), negate) << c.typeName;
      EXPECT_EQ(condition->ConditionDescription(),
                std::string("未指定任何") + c.typeName + "，永远为" + (negate ? "true" : "false") + "！");
    }
  }
}

TEST_F(ConditionValueListTest, DeviceTypeTestsThePlatformsKindAndNamesTheListedOnes) {
  auto* condition = Make("device")->AddComponent<SwitchConditionDeviceType>();
  condition->activeValues = {DeviceType::Handheld};
  EXPECT_EQ(condition->ConditionDescription(), "设备类型为: Handheld");
  world().platform().deviceType = DeviceType::Desktop;
  EXPECT_FALSE(condition->HasMetCondition());
  world().platform().deviceType = DeviceType::Handheld;
  EXPECT_TRUE(condition->HasMetCondition());

  condition->negateResult = true;
  condition->activeValues.push_back(DeviceType::Console);
  EXPECT_EQ(condition->ConditionDescription(), "设备类型不为：Handheld, Console");
  // Handheld is still the platform's type and still listed, so the match succeeds and negation
  // turns it into false. The added Console entry changes only the text.
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(ConditionValueListTest, SceneObjectActiveIsAnAnyOfTest) {
  auto* parent = Make("Parent");
  auto* child = Make("Child", parent);
  auto* idle = Make("Idle");
  idle->SetActive(false);
  auto* condition = Make("condition")->AddComponent<SwitchConditionSceneObjectActive>();
  // One active entry is enough: idle is off, child is on, and the null entry is passed over by the
  // test but still shown as "null" in the description.
  condition->activeValues = {idle, child, nullptr};
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "SceneObject激活Idle, Child, null");
  condition->negateResult = true;
  // Negation applies to the whole any-of answer. Child is active, so the result is false even
  // though idle on its own is inactive.
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "SceneObject未激活Idle, Child, null");
  condition->negateResult = false;

  parent->SetActive(false);  // the child keeps its own flag
  EXPECT_TRUE(condition->HasMetCondition());
  // Now the parents count as well. Child is under a switched-off parent, idle is off itself and
  // the third entry is null, so nothing is left to match.
  condition->activeType = SwitchConditionSceneObjectActive::ActiveType::ActiveInHierarchy;
  EXPECT_FALSE(condition->HasMetCondition());
  // A value without a rule of its own gives false, even for child, whose own flag is still on.
  condition->activeType = static_cast<SwitchConditionSceneObjectActive::ActiveType>(5);
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(ConditionValueListTest, SceneObjectActiveAnnouncesAChangedAnswerAtTheNextFrame) {
  auto* watched = Make("Watched");
  auto* holder = Make("holder");
  // Keeps the condition from being enabled until its list and its listener are in place.
  holder->SetActive(false);
  auto* condition = holder->AddComponent<SwitchConditionSceneObjectActive>();
  condition->activeValues = {watched};
  int& announced = Count(condition);
  holder->SetActive(true);  // the enable takes the answer without announcing
  EXPECT_TRUE(condition->hasMetConditionLastFrame);
  Tick();
  EXPECT_EQ(announced, 0);

  // Switching the object off tells the condition nothing by itself. The next frame compares true
  // with false and announces once, and the frame after that finds no difference.
  watched->SetActive(false);
  EXPECT_EQ(announced, 0);
  Tick();
  EXPECT_EQ(announced, 1);
  Tick();
  EXPECT_EQ(announced, 1);

  // The answer goes from false back to true while the condition is off. Enabling takes the new
  // answer silently, as the first enable did, so a change missed while disabled is not announced
  // late.
  condition->SetEnabled(false);
  watched->SetActive(true);
  Tick();
  condition->SetEnabled(true);
  Tick();
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(condition->hasMetConditionLastFrame);
}

TEST_F(ConditionValueListTest, ActiveSceneTestsTheNameAndAnnouncesSceneChanges) {
  world().scenes().Register("Home", [] {});
  world().scenes().Register("Duel", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  auto* go = Make("condition");
  // Keeps the object through the scene loads below, since the test goes on using its raw pointer
  // after them.
  world().DontDestroyOnLoad(go);
  auto* condition = go->AddComponent<SwitchConditionActiveScene>();
  condition->activeValues = {"Duel"};
  int& announced = Count(condition);
  EXPECT_EQ(condition->CurrentValue(), "Home");
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "当前激活场景名为: Duel");

  ASSERT_TRUE(world().scenes().LoadScene("Duel").ok());
  // No frame has run since the load, so the announcement comes from the scene change itself.
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(condition->HasMetCondition());

  condition->switchOnActiveSceneChange = false;
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  EXPECT_EQ(announced, 1);
  // Switched back on before the component is disabled, so that being disabled is the one reason
  // left for the silence.
  condition->switchOnActiveSceneChange = true;
  condition->SetEnabled(false);
  ASSERT_TRUE(world().scenes().LoadScene("Duel").ok());
  EXPECT_EQ(announced, 1);
  condition->SetEnabled(true);
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  EXPECT_EQ(announced, 2);
}

TEST_F(ConditionValueListTest, ObjectsTestsTheCurrentObjectByIdentity) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionObjects>();
  auto* sword = Make("Sword");
  auto* shield = Make("Shield");
  auto* gone = Make("Gone");
  // The list mixes a null, a scene object and a transform. The description shows the transform
  // under its object's name, but matching keeps the two apart.
  condition->activeValues = {nullptr, sword, shield->transform()};
  EXPECT_EQ(condition->ConditionDescription(), "GameObject为: null, Sword, Shield");
  int& announced = Count(condition);

  condition->SetCurrentObject(sword);
  EXPECT_TRUE(condition->HasMetCondition());
  condition->SetCurrentObject(sword);
  EXPECT_EQ(announced, 1);
  condition->SetCurrentObject(shield);  // the object, not its transform
  EXPECT_FALSE(condition->HasMetCondition());
  condition->SendMessage("SetCurrentObject", std::any(Ref<engine::Object>(shield->transform())));
  EXPECT_TRUE(condition->HasMetCondition());
  // Sword, shield and shield's transform are three different objects and count once each, while
  // setting sword again added nothing.
  EXPECT_EQ(announced, 3);

  condition->SetEnabled(false);  // setting announces while disabled too
  condition->SetCurrentObject(nullptr);
  EXPECT_EQ(announced, 4);
  // The reference is taken while the object is alive. After the destruction it reads as none, and
  // the current object is already none, so setting it changes nothing.
  const Ref<engine::Object> goneRef(gone);
  engine::DestroyImmediate(gone);
  condition->SetCurrentObject(goneRef);  // destroyed counts as none
  EXPECT_EQ(announced, 4);

  // Gives the original a current object, so that the copy's empty one means something.
  condition->SetCurrentObject(sword);
  auto* copy = engine::Instantiate(condition);
  EXPECT_EQ(copy->CurrentObject(), nullptr);  // run-time state is not copied
  EXPECT_EQ(copy->activeValues.size(), 3u);
}

// Adds a ready-made manager to the value list fixture for the transition tests.
class TransitionStateTest : public ConditionValueListTest {
 protected:
  SimpleTransitionManager* MakeManager(const char* name) {
    auto* manager = Make(name)->AddComponent<SimpleTransitionManager>();
    // Sends the manager out before a condition listens to it, so that a later TransitionIn is a
    // real move with a start and a completion to count.
    manager->TransitionOut(true);
    return manager;
  }
};

TEST_F(TransitionStateTest, TestsTheManagersStateAndAnnouncesItsMoves) {
  auto* panel = MakeManager("Panel");
  auto* condition = Make("condition")->AddComponent<SwitchConditionTransitionState>();
  condition->activeValues = {StateTypes::In, StateTypes::TransitionIn};
  // Without a manager the state reads as Unkown, and the description below has no manager's name
  // in front.
  EXPECT_EQ(condition->CurrentValue(), StateTypes::Unkown);
  EXPECT_EQ(condition->ConditionDescription(), "状态为: In, TransitionIn");
  int& announced = Count(condition);

  condition->SetTransition(panel);
  // Setting a manager announces once by itself, before the manager has moved.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(condition->ConditionDescription(), "Panel (SimpleTransitionManager)状态为: In, TransitionIn");
  EXPECT_FALSE(condition->HasMetCondition());
  panel->TransitionIn();  // started and completed
  // One for setting the manager and two for the move, its start and its completion.
  EXPECT_EQ(announced, 3);
  EXPECT_TRUE(condition->HasMetCondition());

  condition->switchOnStateChange = false;
  panel->TransitionOut();
  EXPECT_EQ(announced, 3);
  condition->switchOnStateChange = true;
  condition->SetEnabled(false);
  panel->TransitionIn();
  EXPECT_EQ(announced, 3);
  condition->SetEnabled(true);
  panel->TransitionOut();
  // The move in while disabled was missed and is not made up for. Only this move out adds its two,
  // from 3 to 5.
  EXPECT_EQ(announced, 5);
}

TEST_F(TransitionStateTest, ChangingTheManagerMovesTheListening) {
  auto* first = MakeManager("First");
  auto* second = MakeManager("Second");
  auto* condition = Make("condition")->AddComponent<SwitchConditionTransitionState>();
  int& announced = Count(condition);
  condition->SetTransition(first);
  condition->SetTransition(first);  // the same manager: nothing
  EXPECT_EQ(announced, 1);
  // Takes the manager from the given scene object, and further down from a transform.
  condition->SetTransitionBy(second->gameObject());
  EXPECT_TRUE(condition->Transition() == second);
  EXPECT_EQ(announced, 2);
  first->TransitionIn();
  EXPECT_EQ(announced, 2);  // no longer listened to
  second->TransitionIn();
  EXPECT_EQ(announced, 4);

  condition->SetEnabled(false);  // while off: stored without announcing
  condition->SetTransitionBy(first->transform());
  EXPECT_TRUE(condition->Transition() == first);
  EXPECT_EQ(announced, 4);
  condition->SetEnabled(true);
  first->TransitionOut();
  second->TransitionOut();
  // Only first is heard after enabling, so its move adds two. If second were still listened to,
  // the total would be 8.
  EXPECT_EQ(announced, 6);

  condition->transition = second;  // written directly: the next disable still stops listening to first
  condition->SetEnabled(false);
  first->TransitionIn();
  EXPECT_EQ(announced, 6);

  condition->SetEnabled(true);
  // Enabling has started the listening to second. The plain object has no manager, so the stored
  // one is cleared, and that counts as a change.
  condition->SendMessage("SetTransitionBy", std::any(Ref<engine::GameObject>(Make("plain"))));
  EXPECT_EQ(condition->Transition(), nullptr);
  EXPECT_EQ(announced, 7);
  // The cast gives the null a type. The manager is already cleared, so clearing it again is no
  // change and the total stays at 7.
  condition->SetTransitionBy(static_cast<const engine::GameObject*>(nullptr));
  EXPECT_EQ(announced, 7);
}

}  // namespace
}  // namespace wx

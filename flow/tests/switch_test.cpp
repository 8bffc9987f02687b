/*
 * Checks components that switch objects, components, transitions and events according to
 * conditions: a switch with a met and a fail side, and a branch switch that turns on the first
 * branch that holds. Each test builds the component on an inactive object, wires its targets,
 * activates the object and then changes conditions. A change is announced by the condition,
 * combined with the others and applied only if the result differs from the last one. Targets
 * usually start opposite to the expected state, and counters on them tell a real switching from a
 * repeated one.
 */
#include "flow/switches/switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "flow/switches/branch_switch.h"
#include "flow/switches/switch_condition.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

using engine::LogType;
using engine::Ref;
using Logic = Switch::LogicType;
using Result = Switch::SwitchResult;
using Timing = Switch::InitialSwitchTiming;

// A condition whose answer the test sets; it counts how often it is asked.
class TestCondition : public SwitchCondition {
 public:
  bool met = false;
  // Mutable because the question is asked through a const method.
  mutable int evaluations = 0;
  bool HasMetCondition() const override {
    ++evaluations;
    return met;
  }
  std::string ConditionDescription() const override { return "test"; }
  // Changes the answer and announces, as a condition does when its value changes.
  void Set(bool value) {
    met = value;
    // The new answer has to be stored before the announcement, as listeners ask for it during the
    // call.
    OnConditionChanged();
  }
  // Announces without changing the answer, to show that a repeated result has no effect.
  void Announce() { OnConditionChanged(); }
};

// A component target that counts how often it is switched.
class Probe : public engine::Behaviour {
 public:
  // Counts the callbacks and not the calls to SetEnabled: setting a value that is already set
  // raises none.
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The targets of one side of a switch or one branch: an object, a component and the event.
struct Side {
  engine::GameObject* object = nullptr;
  Probe* probe = nullptr;
  int triggers = 0;

  // The listener keeps the address of this Side, so wire it only once it has reached its final
  // variable, and keep that variable alive while the switch may still trigger. A Side copied after
  // wiring would not see its counter move.
  void Wire(Switch::ControlTargets& targets) {
    targets.sceneObjects.emplace_back(object);
    targets.behaviours.emplace_back(probe);
    targets.triggerEvent.AddListener([this] { ++triggers; });
  }
  bool IsOn() const { return object->activeSelf() && probe->enabled(); }
  // Not the negation of IsOn: when only one of the two targets was switched, both answers are
  // false and a test fails either way.
  bool IsOff() const { return !object->activeSelf() && !probe->enabled(); }
};

class SwitchTest : public engine::testing::EngineTest {
 protected:
  // A switch on an inactive object, so that the test sets it up before it wakes.
  Switch* MakeSwitch(const char* name = "switch") {
    // The holder always belongs to the latest switch, so conditions added afterwards go to that
    // one.
    holder = Make(name);
    holder->SetActive(false);
    return holder->AddComponent<Switch>();
  }
  TestCondition* AddCondition(bool met) {
    auto* condition = holder->AddComponent<TestCondition>();
    condition->met = met;
    return condition;
  }
  // Targets in the state opposite to `on`, so that any switching shows.
  Side MakeSide(const char* name, bool startOn) {
    Side side;
    side.object = Make(name);
    side.object->SetActive(startOn);
    side.probe = Make(std::string(name) + " probe")->AddComponent<Probe>();
    side.probe->SetEnabled(startOn);
    // Adding and setting up the probe has already raised callbacks, so the counters restart from
    // zero here.
    side.probe->enables = side.probe->disables = 0;
    return side;
  }

  engine::GameObject* holder = nullptr;
};

TEST_F(SwitchTest, CombinesConditionsEvaluatingEveryOne) {
  struct Case {
    const char* name;
    std::vector<int> answers;  // 1 holds, 0 fails, -1 a missing entry
    Logic logic;
    bool expected;
  };
  const Case cases[] = {
      {"empty Or", {}, Logic::Or, true},
      {"empty And", {}, Logic::And, true},
      {"Or over false, true, false", {0, 1, 0}, Logic::Or, true},
      {"And over false, true, false", {0, 1, 0}, Logic::And, false},
      {"And over true, true", {1, 1}, Logic::And, true},
      {"only missing entries, Or", {-1, -1}, Logic::Or, false},
      {"only missing entries, And", {-1, -1}, Logic::And, true},
      {"missing entries are skipped", {-1, 1, -1}, Logic::And, true},
      {"another logic value folds as And", {1, 0}, static_cast<Logic>(7), false},
  };
  auto* owner = Make("conditions");
  // Builds a list from the answers, with a null entry for -1. For {0, 1, 0} with Or the second
  // condition already settles the answer, but the third must still be asked. Null entries are
  // skipped, yet a list of nothing else is not the same as an empty one: with Or it gives false,
  // where the empty list gives true.
  for (const Case& c : cases) {
    std::vector<Ref<SwitchCondition>> list;
    std::vector<TestCondition*> made;
    for (int answer : c.answers) {
      if (answer < 0) {
        list.emplace_back(nullptr);
        continue;
      }
      made.push_back(owner->AddComponent<TestCondition>());
      made.back()->met = answer == 1;
      list.emplace_back(made.back());
    }
    EXPECT_EQ(Switch::GetHasMetConditions(list, c.logic), c.expected) << c.name;
    // Exactly one question for each condition rules out both a shortcut and a second round.
    for (TestCondition* condition : made) EXPECT_EQ(condition->evaluations, 1) << c.name;
  }
}

TEST_F(SwitchTest, WithoutConditionsItIsMetAndAppliesBothSidesOnce) {
  Switch* s = MakeSwitch();
  Side met = MakeSide("met", false);
  Side fail = MakeSide("fail", true);
  met.Wire(s->onWhenMetCondition);
  fail.Wire(s->onWhenFailCondition);
  holder->SetActive(true);
  // The met result switches both sides: its own targets on and those of the other side off. Only
  // the event of the side that holds is triggered.
  EXPECT_TRUE(met.IsOn());
  EXPECT_TRUE(fail.IsOff());
  EXPECT_EQ(met.triggers, 1);
  EXPECT_EQ(fail.triggers, 0);
  EXPECT_EQ(s->lastSwitchResult, Result::Met);
  Tick();
  EXPECT_EQ(met.triggers, 1);  // the enable after creation finds no change
}

TEST_F(SwitchTest, ActsOnlyWhenTheCombinedAnswerChanges) {
  Switch* s = MakeSwitch();
  s->logic = Logic::Or;
  TestCondition* a = AddCondition(false);
  TestCondition* b = AddCondition(true);
  Side met = MakeSide("met", false);
  Side fail = MakeSide("fail", true);
  met.Wire(s->onWhenMetCondition);
  fail.Wire(s->onWhenFailCondition);
  holder->SetActive(true);
  ASSERT_EQ(met.triggers, 1);

  // Both conditions now hold, but Or was already true through the second one, so neither this nor
  // the bare announcement switches anything.
  a->Set(true);  // still met
  b->Announce();
  EXPECT_EQ(met.triggers, 1);
  EXPECT_EQ(met.probe->enables, 1);
  EXPECT_EQ(fail.probe->disables, 1);

  // The second condition still holds after this step; the result turns to Fail only with the next
  // line.
  a->Set(false);
  b->Set(false);  // now failed
  EXPECT_TRUE(met.IsOff());
  EXPECT_TRUE(fail.IsOn());
  EXPECT_EQ(met.triggers, 1);
  EXPECT_EQ(fail.triggers, 1);
  EXPECT_EQ(s->lastSwitchResult, Result::Fail);
}

TEST_F(SwitchTest, DisableForgetsTheResultSoTheNextEnableAppliesAgain) {
  Switch* s = MakeSwitch();
  Side met = MakeSide("met", false);
  met.Wire(s->onWhenMetCondition);
  TestCondition* condition = AddCondition(true);
  holder->SetActive(true);
  ASSERT_EQ(met.triggers, 1);

  s->SetEnabled(false);
  EXPECT_EQ(s->lastSwitchResult, Result::None);
  EXPECT_TRUE(met.IsOn());  // the targets are left as they are
  condition->Set(false);    // not listened to while disabled
  EXPECT_TRUE(met.IsOn());
  // Set without an announcement, so that the enable finds the same answer as before the disable.
  condition->met = true;
  s->SetEnabled(true);
  // The enable compares with None and not with the earlier Met, so it applies and triggers again
  // although the targets were never switched off.
  EXPECT_EQ(met.triggers, 2);
  EXPECT_EQ(met.probe->enables, 1);  // already enabled: setting it again is no new enable
  condition->Set(false);
  EXPECT_TRUE(met.IsOff());
}

TEST_F(SwitchTest, StartTimingIgnoresEverythingBeforeTheComponentStarts) {
  Switch* s = MakeSwitch();
  s->initialSwitchOn = Timing::Start;
  TestCondition* condition = AddCondition(false);
  Side met = MakeSide("met", true);
  met.Wire(s->onWhenMetCondition);
  holder->SetActive(true);
  // With Start timing both announcements before the first tick are ignored. The target started on
  // and stays on, although the condition does not hold.
  condition->Set(true);
  condition->Set(false);
  EXPECT_EQ(s->lastSwitchResult, Result::None);
  EXPECT_TRUE(met.IsOn());
  Tick();  // Start
  EXPECT_TRUE(s->initialSwitchOnStartDone);
  // The start evaluates the condition as it is by then, false, and switches the target off for the
  // first time.
  EXPECT_TRUE(met.IsOff());
  condition->Set(true);
  EXPECT_TRUE(met.IsOn());
  // One trigger, from the change after the start; the early Set(true) left no trace.
  EXPECT_EQ(met.triggers, 1);
}

TEST_F(SwitchTest, AComponentDisabledWhenCreatedAppliesNothingUntilEnabled) {
  Switch* s = MakeSwitch();
  s->SetEnabled(false);
  Side met = MakeSide("met", false);
  met.Wire(s->onWhenMetCondition);
  holder->SetActive(true);
  // Lets a frame pass, so that neither waking nor starting applies anything while the component is
  // disabled.
  Tick();
  EXPECT_TRUE(met.IsOff());
  s->SetEnabled(true);
  EXPECT_TRUE(met.IsOn());
  EXPECT_EQ(met.triggers, 1);
}

TEST_F(SwitchTest, GathersItsOwnConditionsOnceOrUsesTheList) {
  Switch* s = MakeSwitch();
  TestCondition* own = AddCondition(true);
  holder->SetActive(true);
  ASSERT_EQ(s->Conditions().size(), 1u);
  // The conditions were gathered when the switch woke, so adding another component does not change
  // the list.
  AddCondition(false);  // added later: not seen
  EXPECT_TRUE(s->HasMetCondition());
  EXPECT_TRUE(s->Conditions()[0] == own);

  // Moves the holder to the new object, so the activation below wakes this switch and not the
  // first.
  Switch* listed = MakeSwitch("listed");
  auto* elsewhere = Make("elsewhere")->AddComponent<TestCondition>();
  listed->getConditionsOnCreate = false;
  // With gathering turned off the list is used as given. The condition may live on another object,
  // and the null entry is skipped.
  listed->conditions = {elsewhere, nullptr};
  holder->SetActive(true);
  EXPECT_EQ(listed->lastSwitchResult, Result::Fail);
  // The switch has subscribed to the listed condition as well, so its announcement is enough to
  // change the result.
  elsewhere->Set(true);
  EXPECT_EQ(listed->lastSwitchResult, Result::Met);
}

TEST_F(SwitchTest, AForcedResultCountsOnlyInTheEditor) {
  Switch* s = MakeSwitch();
  AddCondition(true);
  s->editorForceResult = Result::Fail;
  // Outside the editor the forced value is ignored and the real condition, which holds, decides.
  EXPECT_TRUE(s->HasMetCondition());
  world().platform().isEditor = true;
  EXPECT_FALSE(s->HasMetCondition());
  s->editorForceResult = Result::Met;
  // The condition now disagrees with the forced value, so the next check shows that forcing works
  // in both directions.
  holder->GetComponent<TestCondition>()->met = false;
  EXPECT_TRUE(s->HasMetCondition());
}

TEST_F(SwitchTest, TurnsTransitionsInAndOut) {
  Switch* s = MakeSwitch();
  TestCondition* condition = AddCondition(true);
  auto* shown = Make("shown")->AddComponent<SimpleTransitionManager>();
  auto* hidden = Make("hidden")->AddComponent<SimpleTransitionManager>();
  // The null entry must be skipped without disturbing the transition before it.
  s->onWhenMetCondition.transitions = {shown, nullptr};
  s->onWhenFailCondition.transitions = {hidden};
  holder->SetActive(true);
  EXPECT_EQ(shown->State(), TransitionManager::StateTypes::In);
  EXPECT_EQ(hidden->State(), TransitionManager::StateTypes::Out);
  // One change moves the two lists in opposite directions, just as for objects and components.
  condition->Set(false);
  EXPECT_EQ(shown->State(), TransitionManager::StateTypes::Out);
  EXPECT_EQ(hidden->State(), TransitionManager::StateTypes::In);
}

TEST_F(SwitchTest, SceneBindingsSwitchAsIfMetOrFailed) {
  Switch* s = MakeSwitch();
  Side met = MakeSide("met", false);
  met.Wire(s->onWhenMetCondition);
  AddCondition(false);
  holder->SetActive(true);
  ASSERT_TRUE(met.IsOff());
  holder->SendMessage("SwitchTargetsOnMetCondition");
  EXPECT_TRUE(met.IsOn());
  // The result is already Met, so the repeated message does not trigger again.
  holder->SendMessage("SwitchTargetsOnMetCondition");
  EXPECT_EQ(met.triggers, 1);
  // Asks the conditions again: the real answer is false, so it undoes what the message above had
  // forced.
  holder->SendMessage("SwitchTargetsOnCondition");
  EXPECT_TRUE(met.IsOff());
  s->SwitchTargetsOnMetCondition();
  s->SwitchTargetsOnFailCondition();
  EXPECT_TRUE(met.IsOff());
  // One trigger came from the first message and one from the direct call, which counts again
  // because the result had gone back to Fail in between.
  EXPECT_EQ(met.triggers, 2);
}

TEST_F(SwitchTest, AConditionTakenOutOfTheListDoesNotDriveADisabledSwitch) {
  Switch* s = MakeSwitch();
  auto* condition = Make("condition")->AddComponent<TestCondition>();
  s->getConditionsOnCreate = false;
  s->conditions = {condition};
  Side met = MakeSide("met", true);
  met.Wire(s->onWhenMetCondition);
  holder->SetActive(true);
  ASSERT_TRUE(met.IsOff());
  s->conditions.clear();  // its subscription stays on the condition
  s->SetEnabled(false);
  // The announcement still reaches the switch, since the disable went through a list that no
  // longer holds this condition. The switch itself has to ignore it while disabled.
  condition->Set(true);
  EXPECT_TRUE(met.IsOff());
  EXPECT_EQ(s->lastSwitchResult, Result::None);
}

TEST_F(SwitchTest, DescribesItsTargetsOneLinePerList) {
  Switch::ControlTargets targets;
  // Empty lists give no line at all, not even a heading.
  EXPECT_EQ(targets.Description(), "");
  auto* door = Make("Door");
  auto* probe = Make("Lamp")->AddComponent<Probe>();
  auto* panel = Make("Panel")->AddComponent<SimpleTransitionManager>();
  // A missing entry is written as "null" so that it can be seen in the text. Components are
  // written as the object's name and the type, as in "Lamp.Probe".
  targets.sceneObjects = {door, nullptr};
  targets.behaviours = {probe};
  targets.transitions = {panel};
  targets.triggerEvent.AddBinding(Ref<engine::Object>(door), "Open");
  EXPECT_EQ(targets.Description(),
            " - SceneObjects: Door, null\n"
            " - Behaviours: Lamp.Probe\n"
            " - Transitions: Panel.SimpleTransitionManager\n"
            " - TriggerEvent: Door.Open");
}

// ---- BranchSwitch ----------------------------------------------------------------------------

class BranchSwitchTest : public SwitchTest {
 protected:
  BranchSwitch* MakeBranchSwitch() {
    holder = Make("branches");
    holder->SetActive(false);
    return holder->AddComponent<BranchSwitch>();
  }
  // A branch with one condition of the given answer, wired to new targets.
  std::shared_ptr<BranchSwitch::ConditionBranch> MakeBranch(const char* name, bool met, Side& side,
                                                            TestCondition** condition = nullptr) {
    auto branch = std::make_shared<BranchSwitch::ConditionBranch>();
    auto* made = Make(std::string(name) + " condition")->AddComponent<TestCondition>();
    made->met = met;
    branch->conditions = {made};
    // Sides start on, so a branch that does not hold has to switch its targets off actively to
    // pass. The side is assigned before it is wired, because the listener keeps its address.
    side = MakeSide(name, true);
    side.Wire(*branch);
    if (condition) *condition = made;
    return branch;
  }
};

TEST_F(BranchSwitchTest, TheDefaultSingleBranchWithoutConditionsIsAlwaysActive) {
  BranchSwitch* b = MakeBranchSwitch();
  // A new component comes with one branch already in its list, and a branch without conditions
  // holds.
  ASSERT_EQ(b->conditionBranches.size(), 1u);
  Side side = MakeSide("only", false);
  side.Wire(*b->conditionBranches[0]);
  holder->SetActive(true);
  EXPECT_TRUE(b->ActiveBranch() == b->conditionBranches[0]);
  EXPECT_TRUE(side.IsOn());
  EXPECT_EQ(side.triggers, 1);
}

TEST_F(BranchSwitchTest, TheFirstBranchThatHoldsIsTheOnlyOneOn) {
  BranchSwitch* b = MakeBranchSwitch();
  Side a, bSide, c, fallback = MakeSide("default", true);
  // The null entry keeps its place in the numbering: B is at index 2, as the log line below shows.
  // C holds as well, but it comes after B and is therefore switched off.
  b->conditionBranches = {MakeBranch("A", false, a), nullptr, MakeBranch("B", true, bSide), MakeBranch("C", true, c)};
  fallback.Wire(*b->defaultBranch);
  b->logInfo = true;
  holder->SetActive(true);
  EXPECT_TRUE(b->ActiveBranch() == b->conditionBranches[2]);
  EXPECT_TRUE(a.IsOff());
  EXPECT_TRUE(bSide.IsOn());
  EXPECT_TRUE(c.IsOff());
  EXPECT_TRUE(fallback.IsOff());
  // Switching a branch off triggers no event, so only B's counter moves.
  EXPECT_EQ(a.triggers + c.triggers + fallback.triggers, 0);
  EXPECT_EQ(bSide.triggers, 1);
  EXPECT_EQ(logs().Texts(LogType::Log), (std::vector<std::string>{"ActiveBranch set to ConditionBranch, index = 2"}));
}

TEST_F(BranchSwitchTest, WhenNoBranchHoldsTheDefaultIsOn) {
  BranchSwitch* b = MakeBranchSwitch();
  Side a, c, fallback = MakeSide("default", false);
  TestCondition* aCondition = nullptr;
  b->conditionBranches = {MakeBranch("A", false, a, &aCondition), MakeBranch("C", false, c)};
  fallback.Wire(*b->defaultBranch);
  b->logInfo = true;
  holder->SetActive(true);
  EXPECT_TRUE(b->ActiveBranch() == b->defaultBranch);
  EXPECT_TRUE(fallback.IsOn());
  EXPECT_TRUE(a.IsOff());
  EXPECT_TRUE(c.IsOff());

  // The branch that now holds takes over from the default, which is switched off in the same step.
  aCondition->Set(true);
  EXPECT_TRUE(a.IsOn());
  EXPECT_TRUE(fallback.IsOff());
  aCondition->Announce();  // same branch again: nothing
  EXPECT_EQ(a.triggers, 1);
  // The default branch is not in the list and is logged with index -1.
  EXPECT_EQ(logs().Texts(LogType::Log), (std::vector<std::string>{"ActiveBranch set to Branch, index = -1",
                                                                  "ActiveBranch set to ConditionBranch, index = 0"}));
}

TEST_F(BranchSwitchTest, DisableClearsEveryResultSoTheNextEnableAppliesAgain) {
  BranchSwitch* b = MakeBranchSwitch();
  Side a, fallback = MakeSide("default", true);
  TestCondition* condition = nullptr;
  b->conditionBranches = {MakeBranch("A", true, a, &condition)};
  fallback.Wire(*b->defaultBranch);
  holder->SetActive(true);
  ASSERT_EQ(a.triggers, 1);

  b->SetEnabled(false);
  EXPECT_EQ(b->ActiveBranch(), nullptr);
  // Each branch remembers its own last result besides the switch's active branch. Both have to be
  // cleared, or the next enable would find no change and apply nothing.
  EXPECT_EQ(b->conditionBranches[0]->SwitchResult(), Result::None);
  EXPECT_EQ(b->defaultBranch->SwitchResult(), Result::None);
  EXPECT_TRUE(a.IsOn());  // targets untouched
  condition->Set(false);  // not listened to
  EXPECT_TRUE(a.IsOn());
  // Restored without an announcement: the second trigger below must come from the enable alone.
  condition->met = true;
  b->SetEnabled(true);
  EXPECT_EQ(a.triggers, 2);
  EXPECT_TRUE(fallback.IsOff());
}

TEST_F(BranchSwitchTest, StartTimingWaitsForTheStart) {
  BranchSwitch* b = MakeBranchSwitch();
  b->initialSwitchOn = Timing::Start;
  Side a;
  TestCondition* condition = nullptr;
  b->conditionBranches = {MakeBranch("A", false, a, &condition)};
  holder->SetActive(true);
  // The announcement comes before the start, so no branch is chosen yet; the tick evaluates the
  // condition with its new value.
  condition->Set(true);
  EXPECT_EQ(b->ActiveBranch(), nullptr);
  Tick();
  EXPECT_TRUE(b->ActiveBranch() == b->conditionBranches[0]);
  EXPECT_TRUE(a.IsOn());
}

TEST_F(BranchSwitchTest, ABranchAppliesOnlyAChangedResult) {
  BranchSwitch::Branch branch;
  Side side = MakeSide("side", false);
  side.Wire(branch);
  branch.SetSwitchResult(Result::Met);
  branch.SetSwitchResult(Result::Met);
  EXPECT_EQ(side.triggers, 1);
  // Clearing only forgets the result; the targets stay on until a new result is applied.
  branch.ClearSwitchResult();
  EXPECT_TRUE(side.IsOn());
  branch.SetSwitchResult(Result::Fail);
  EXPECT_TRUE(side.IsOff());
}

TEST_F(BranchSwitchTest, ACopyOwnsItsBranchesAndTheirTargetsPointIntoTheCopy) {
  BranchSwitch* b = MakeBranchSwitch();
  auto* child = Make("child", holder);
  // Starts hidden, so that its being shown proves that the branch was applied.
  child->SetActive(false);
  b->conditionBranches[0]->sceneObjects = {child};
  holder->SetActive(true);
  ASSERT_TRUE(child->activeSelf());

  auto* copyRoot = engine::Instantiate(holder);
  auto* copy = copyRoot->GetComponent<BranchSwitch>();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->conditionBranches.size(), 1u);
  // Branches are held by shared pointers. A copy that took over the pointers would share targets
  // and remembered results with the original, so it needs branches of its own.
  EXPECT_NE(copy->conditionBranches[0], b->conditionBranches[0]);
  // The reference to the child is carried over to the matching child of the copy, so switching the
  // copy does not touch the original's objects.
  EXPECT_TRUE(copy->conditionBranches[0]->sceneObjects[0] == copyRoot->transform()->GetChild(0)->gameObject());
  // The original was active, so the copy wakes at once and has already chosen its own branch.
  EXPECT_TRUE(copy->ActiveBranch() == copy->conditionBranches[0]);
}

}  // namespace
}  // namespace wx

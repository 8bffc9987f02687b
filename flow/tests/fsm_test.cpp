/*
 * Pins down the contract of the plain state machine: the order of events within a change,
 * registration by id, the stack, changes asked for during a change, and states that are
 * components. States and listeners write into one journal held by the fixture, and each test takes
 * its lines and compares them with the expected sequence. A change reports the end, ends the old
 * state, switches, reports the begin and the change, and begins the new state last. Refused
 * requests are checked through the log instead.
 */
#include "flow/fsm/fsm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "flow/fsm/simple_fsm_state.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The owner of the machines below: states and listeners write into its journal.
struct Journal {
  std::vector<std::string> journal;
};

// None has the value 0, the default of the enumeration, so a machine over Kind reports it while it
// has no state.
struct Holder {
  enum class Kind { None = 0, Idle = 1, Attack = 2 };
  // Supplies the text that lets the error line say "Attack" rather than a number.
  ENGINE_ENUM_NAMES(Kind, "Holder.Kind", None, Idle, Attack)
};

// Writes into the journal it was made with, which stays when the state loses its owner.
class JournalState : public SimpleFsmState<Journal, int> {
 public:
  JournalState(Journal& journal, int id) : journal_(journal), id_(id) {}
  int StateId() const override { return id_; }
  // The line is written before onBegin runs, so whatever the hook causes appears after it in the
  // journal.
  void BeginState(int previousState) override {
    journal_.journal.push_back(engine::Format("{0}.BeginState({1})", id_, previousState));
    if (onBegin) onBegin();
  }
  void EndState(int newState) override {
    journal_.journal.push_back(engine::Format("{0}.EndState({1})", id_, newState));
  }
  std::function<void()> onBegin;

 private:
  // Held apart from Owner(), because a removed state has no owner but still gets its EndState at
  // the next change.
  Journal& journal_;
  int id_;
};

class FsmTest : public engine::testing::EngineTest {
 protected:
  FsmTest() {
    fsm.AddStates({&a, &b, &c});
    fsm.StateEnd.Add([this](int id) { Note(engine::Format("StateEnd({0})", id)); });
    // Adds the machine's current id at the moment of the call, which shows that the switch has
    // been made by the time StateBegin is raised.
    fsm.StateBegin.Add(
        [this](int id) { Note(engine::Format("StateBegin({0}) current {1}", id, fsm.CurrentStateId())); });
    fsm.StateChange.Add([this](int to, int from) { Note(engine::Format("StateChange({0}, {1})", to, from)); });
  }
  void Note(std::string line) { owner.journal.push_back(std::move(line)); }
  // Empties the journal as it hands it over, so each check sees just the lines written since the
  // last one.
  std::vector<std::string> Take() { return std::exchange(owner.journal, {}); }

  // Declared before the machine and the states, which are built with its address or a reference to
  // it.
  Journal owner;
  Fsm<Journal, int> fsm{&owner};
  JournalState a{owner, 1}, b{owner, 2}, c{owner, 3};
};

// ---- Changes ---------------------------------------------------------------------------------

TEST_F(FsmTest, TheFirstChangeEndsNoStateAndBeginsTheNewOne) {
  // With no state yet, the current id is the default int, 0. StateEnd is still raised with that 0,
  // but there is no state object whose EndState could run.
  EXPECT_EQ(fsm.CurrentStateId(), 0);
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  fsm.GotoState(1);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(0)", "StateBegin(1) current 1", "StateChange(1, 0)", "1.BeginState(0)"));
  EXPECT_EQ(fsm.CurrentState(), &a);
  EXPECT_EQ(a.Owner(), &owner);
}

TEST_F(FsmTest, AChangeEndsTheOldStateBeforeTheNewOneBecomesCurrent) {
  fsm.GotoState(1);
  Take();
  fsm.GotoState(2);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(1)", "1.EndState(2)", "StateBegin(2) current 2", "StateChange(2, 1)",
                                  "2.BeginState(1)"));
}

// The plain call compares the wanted id with the current one and stops there. The forced call runs
// the whole sequence with 1 as both old and new id.
TEST_F(FsmTest, GoingToTheCurrentStateDoesNothingUnlessForced) {
  fsm.GotoState(1);
  Take();
  fsm.GotoState(1);
  EXPECT_THAT(Take(), IsEmpty());
  fsm.ForceGotoState(1);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(1)", "1.EndState(1)", "StateBegin(1) current 1", "StateChange(1, 1)",
                                  "1.BeginState(1)"));
}

// The id is looked up before anything is ended, so state 1 gets no EndState and no listener hears
// of the attempt. Forcing does not get round this, hence two error lines.
TEST_F(FsmTest, AnUnknownIdIsReportedAndChangesNothing) {
  fsm.GotoState(1);
  Take();
  fsm.GotoState(7);
  fsm.ForceGotoState(7);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Fail to go to state[7] because no state with this ID added.",
                                                        "Fail to go to state[7] because no state with this ID added."));
  EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST_F(FsmTest, EnumerationIdsAreNamedInTheErrorLine) {
  Fsm<Journal, Holder::Kind> modes(&owner);
  modes.GotoState(Holder::Kind::Attack);
  EXPECT_THAT(logs().Texts(LogType::Error),
              ElementsAre("Fail to go to state[Attack] because no state with this ID added."));
  EXPECT_EQ(modes.CurrentStateId(), Holder::Kind::None);
}

// The id 0 is what CurrentStateId gives at the start, yet IsInState(0) is false because no state
// is registered under it.
TEST_F(FsmTest, IsInStateNeedsARegisteredStateThatIsCurrent) {
  EXPECT_FALSE(fsm.IsInState(1));
  EXPECT_FALSE(fsm.IsInState(0));
  fsm.GotoState(1);
  EXPECT_TRUE(fsm.IsInState(1));
  EXPECT_FALSE(fsm.IsInState(2));
  EXPECT_FALSE(fsm.IsInState(9));
  EXPECT_EQ(fsm.GetState(2), &b);
  EXPECT_EQ(fsm.GetState(9), nullptr);
}

// ---- Registration ----------------------------------------------------------------------------

TEST_F(FsmTest, AddingUnderATakenIdReplacesTheEarlierStateSilently) {
  JournalState other(owner, 2);
  // The state is filed under its StateId, here 2, so it takes the place of b.
  fsm.AddState(&other);
  EXPECT_EQ(fsm.GetState(2), &other);
  EXPECT_EQ(b.Owner(), &owner);  // the replaced state is not told
  fsm.GotoState(2);
  EXPECT_EQ(fsm.CurrentState(), &other);
  EXPECT_THAT(logs().entries(), IsEmpty());
}

TEST_F(FsmTest, TheDefaultIdStandsForNoStateAndIsRefused) {
  // An id of 0 could not be told from having no state, so the state is neither registered nor
  // given an owner.
  JournalState none(owner, 0);
  fsm.AddState(&none);
  EXPECT_EQ(fsm.GetState(0), nullptr);
  EXPECT_EQ(none.Owner(), nullptr);
  EXPECT_THAT(logs().Texts(LogType::Error),
              ElementsAre("Cannot add a state with the ID 0: that ID stands for no state."));
  fsm.GotoState(0);
  EXPECT_EQ(fsm.CurrentState(), nullptr);
}

TEST_F(FsmTest, ARemovedCurrentStateStaysCurrentUntilTheNextChange) {
  fsm.GotoState(1);
  Take();
  // Removal clears the registration and the owner but does not end the state. Its EndState comes
  // with the next change, so the machine never skips the end of a state it has begun.
  fsm.RemoveState(&a);
  EXPECT_EQ(fsm.CurrentState(), &a);
  EXPECT_EQ(fsm.CurrentStateId(), 1);
  EXPECT_FALSE(fsm.IsInState(1));
  EXPECT_EQ(a.Owner(), nullptr);
  fsm.GotoState(2);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(1)", "1.EndState(2)", "StateBegin(2) current 2", "StateChange(2, 1)",
                                  "2.BeginState(1)"));
  fsm.RemoveState(&a);  // not registered any more: nothing
  fsm.GotoState(1);
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Fail to go to state[1] because no state with this ID added."));
}

// ---- The stack -------------------------------------------------------------------------------

TEST_F(FsmTest, APushRecordsTheStateItEnteredSoTheFirstPopChangesNothing) {
  // The stack holds the states that pushes entered, not those they left: pushing 1 and then 3
  // gives a, c, and state 2 is absent because GotoState entered it. The first pop takes c, which
  // is already current, so nothing runs. The second takes a and changes from 3 to 1.
  fsm.GotoState(2);
  fsm.PushState(1);
  fsm.PushState(3);
  EXPECT_THAT(fsm.StackedStates(), ElementsAre(&a, &c));
  Take();

  EXPECT_EQ(fsm.PopState(), &c);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(fsm.CurrentState(), &c);

  EXPECT_EQ(fsm.PopState(), &a);  // back to the state of the push before
  EXPECT_THAT(Take(), ElementsAre("StateEnd(3)", "3.EndState(1)", "StateBegin(1) current 1", "StateChange(1, 3)",
                                  "1.BeginState(3)"));
  EXPECT_THAT(fsm.StackedStates(), IsEmpty());
}

// A plain pop would do nothing here, since the push left state 1 both current and on top. Forcing
// ends and begins it again.
TEST_F(FsmTest, AForcedPopReentersTheState) {
  fsm.GotoState(2);
  fsm.PushState(1);
  Take();
  EXPECT_EQ(fsm.ForcePopState(), &a);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(1)", "1.EndState(1)", "StateBegin(1) current 1", "StateChange(1, 1)",
                                  "1.BeginState(1)"));
}

// Both kinds of pop warn on an empty stack and leave the current state alone. The middle pop
// succeeds without a warning, because it takes the 2 just pushed.
TEST_F(FsmTest, PoppingAnEmptyStackWarnsAndGivesNone) {
  EXPECT_EQ(fsm.PopState(), nullptr);
  fsm.GotoState(1);
  fsm.PushState(2);
  fsm.PopState();
  EXPECT_EQ(fsm.ForcePopState(), nullptr);
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("No state to pop!", "No state to pop!"));
  EXPECT_EQ(fsm.CurrentState(), &b);
}

// The push records whatever is current after its attempt to change. The attempt to reach 7 fails,
// so state 2 is still current and b goes on the stack.
TEST_F(FsmTest, APushToAnUnknownIdStillPushesTheCurrentState) {
  fsm.GotoState(2);
  fsm.PushState(7);
  EXPECT_THAT(fsm.StackedStates(), ElementsAre(&b));
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Fail to go to state[7] because no state with this ID added."));
}

// The pushes build b, a, b from the bottom up. Removing b takes out both of its entries and leaves
// a.
TEST_F(FsmTest, ARemovedStateLeavesEveryPlaceOnTheStack) {
  fsm.GotoState(1);
  fsm.PushState(2);
  fsm.PushState(1);
  fsm.PushState(2);
  fsm.RemoveState(&b);
  EXPECT_THAT(fsm.StackedStates(), ElementsAre(&a));
}

// ---- Changes asked for during a change -------------------------------------------------------

TEST_F(FsmTest, AChangeAskedForByAListenerRunsAfterTheCurrentOneInOrder) {
  // Requests made during a change wait in a queue and run first in, first out. They do not nest:
  // right after both calls the current id is still 2, and state 2 begins before it is ended.
  fsm.GotoState(1);
  Take();
  bool asked = false;
  fsm.StateBegin.Add([&](int id) {
    if (id != 2 || asked) return;
    asked = true;
    fsm.GotoState(3);
    fsm.GotoState(1);
    EXPECT_EQ(fsm.CurrentStateId(), 2);
  });
  fsm.GotoState(2);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(1)", "1.EndState(2)", "StateBegin(2) current 2", "StateChange(2, 1)",
                                  "2.BeginState(1)",  // the change to 2 has finished
                                  "StateEnd(2)", "2.EndState(3)", "StateBegin(3) current 3", "StateChange(3, 2)",
                                  "3.BeginState(2)",  // then 3 and 1, as asked
                                  "StateEnd(3)", "3.EndState(1)", "StateBegin(1) current 1", "StateChange(1, 3)",
                                  "1.BeginState(3)"));
}

// The request made inside BeginState returns at once, so "1 began" is noted before StateEnd(1). A
// state can therefore finish its own setup after asking to move on.
TEST_F(FsmTest, AStateThatMovesOnFromItsBeginDoesSoAfterItsBeginHasRun) {
  a.onBegin = [this] {
    fsm.GotoState(2);
    Note("1 began");
  };
  fsm.GotoState(1);
  EXPECT_THAT(Take(), ElementsAre("StateEnd(0)", "StateBegin(1) current 1", "StateChange(1, 0)", "1.BeginState(0)",
                                  "1 began", "StateEnd(1)", "1.EndState(2)", "StateBegin(2) current 2",
                                  "StateChange(2, 1)", "2.BeginState(1)"));
  EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(FsmTest, ListenersThatKeepAskingAreCutOffWithAWarning) {
  // Each change asks for exactly one more, from 1 to 2 and back, so a single request is left over
  // when the limit is reached.
  fsm.StateChange.Add([this](int to, int) { fsm.GotoState(to == 1 ? 2 : 1); });
  fsm.GotoState(1);
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("Dropped 1 state changes asked for while changing state: at most 64 run in one frame."));
  // The first change and 64 asked for: states 1, 2, 1, ... ending on 1.
  EXPECT_EQ(fsm.CurrentStateId(), 1);
  // The budget is per frame: in the next frame the machine runs again, and a pop asked for
  // during a change gives none.
  Tick();
  logs().Clear();
  // Removes the endless listener, and with it the one the fixture added to the same event.
  fsm.StateChange.Clear();
  // Starts out non-null, so the check below proves that the pop handed back null.
  IFsmState<Journal, int>* popped = &a;
  // The pop cannot name a state while the change is still running, so it gives null and its work
  // is put off. Once the push has recorded b, the pop takes it off again, and as b is already
  // current no further change follows.
  fsm.StateBegin.Add([&](int) { popped = fsm.PopState(); });
  fsm.PushState(2);
  EXPECT_EQ(popped, nullptr);
  EXPECT_EQ(fsm.CurrentStateId(), 2);
  EXPECT_THAT(fsm.StackedStates(), IsEmpty());  // the pop ran after the push
}

// ---- Component states ------------------------------------------------------------------------

// A component state that notes its enables and disables.
class LampState : public SimpleFsmStateBehavior<Journal, int> {
 public:
  int id = 1;
  int StateId() const override { return id; }
  void OnEnable() override {
    // A lamp has no owner until a machine takes it in, so being enabled before that writes
    // nothing.
    if (Journal* journal = Owner()) journal->journal.push_back(name() + " on");
  }
  void OnDisable() override {
    if (Journal* journal = Owner()) journal->journal.push_back(name() + " off");
  }
};

TEST_F(FsmTest, AComponentStateIsEnabledExactlyWhileItIsCurrent) {
  auto* red = Make("red")->AddComponent<LampState>();
  auto* green = Make("green")->AddComponent<LampState>();
  // Must be set before AddStates, which files states by id. With both at 1, green would replace
  // red.
  green->id = 2;
  red->Reset();
  green->Reset();
  Fsm<Journal, int> lamps(&owner);
  lamps.AddStates({red, green});
  lamps.GotoState(1);
  lamps.GotoState(2);
  // Forcing switches the component off and on again, which gives the last "green off" and "green
  // on".
  lamps.ForceGotoState(2);
  EXPECT_THAT(Take(), ElementsAre("red on", "red off", "green on", "green off", "green on"));
  EXPECT_FALSE(red->enabled());
  EXPECT_TRUE(green->enabled());
}

// The lamp is registered, current and on the stack when it is destroyed. All three places must
// then read as empty, and the pop warns as it does on an empty stack instead of returning the
// destroyed object.
TEST_F(FsmTest, ADestroyedStateCountsAsNone) {
  auto* red = Make("red")->AddComponent<LampState>();
  Fsm<Journal, int> lamps(&owner);
  lamps.AddState(red);
  lamps.GotoState(1);
  lamps.PushState(1);
  engine::DestroyImmediate(red);
  EXPECT_EQ(lamps.CurrentState(), nullptr);
  EXPECT_EQ(lamps.CurrentStateId(), 0);
  EXPECT_EQ(lamps.GetState(1), nullptr);
  EXPECT_EQ(lamps.PopState(), nullptr);
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("No state to pop!"));
}

}  // namespace
}  // namespace wx

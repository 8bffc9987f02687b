/*
 * Exercises a state machine whose states are components on game objects, by moving a controller
 * between them and checking what is current, what is shown and in which order events arrive. The
 * fixture builds a menu with three states; a test then goes to a state through the controller, the
 * state itself, a bound message or a command, and compares the results. Building does not
 * initialise the controller: its first use does, so the order of the first calls in a test
 * matters. Listeners and helper components write into one shared journal, which makes the order of
 * events visible across objects. Later sections put commands, transitions, event triggers and
 * enumeration values on top of the same machine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "flow/commands/instant_command.h"
#include "flow/commands/sequence_command.h"
#include "flow/commands/wait_time_command.h"
#include "flow/fsm/enum_go_fsm_controller.h"
#include "flow/fsm/go_fsm_command_state.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "flow/fsm/go_fsm_state_event_trigger.h"
#include "flow/fsm/go_fsm_transition_state.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using StateTypes = TransitionManager::StateTypes;

// Notes, on its object's enable, whether the state of that object is current by then.
class EnableProbe : public engine::Behaviour {
 public:
  // Nothing is written while this is null, so the probe stays quiet until a test hands it a
  // journal.
  std::vector<std::string>* journal = nullptr;
  void OnEnable() override {
    // The state is looked up on the probe's own object; on an object without one the enable leaves
    // no entry.
    auto* state = GetComponent<GoFsmState>();
    if (journal && state) journal->push_back(name() + " enabled, current " + (state->IsCurrent() ? "yes" : "no"));
  }
};

// The helpers dereference the state pointers without a check, so a test must call Build or fill
// all of them itself before it uses Watch, NameOf or Shown.
class GoFsmTest : public engine::testing::EngineTest {
 protected:
  // A controller "Menu" with the child states A, B and C, built inactive and then shown, as a
  // scene loads.
  void Build() {
    menu = Make("Menu");
    // The parent is hidden while the components are added, so the controller's enable comes only
    // once A, B and C exist below it.
    menu->SetActive(false);
    controller = menu->AddComponent<GoFsmController>();
    a = Make("A", menu)->AddComponent<GoFsmState>();
    b = Make("B", menu)->AddComponent<GoFsmState>();
    c = Make("C", menu)->AddComponent<GoFsmState>();
    menu->SetActive(true);
  }
  // Notes the machine's events and the states' own.
  void Watch() {
    // Fetching the machine initialises the controller, so the entry into A is over before a
    // listener is attached. That is why the journals start with the end of A and not with its
    // begin. It also hides B and C as a side effect.
    auto* fsm = controller->FiniteStateMachine();
    // The machine reports bare ids, which NameOf turns back into the letters of the states; the
    // states' own events below pass the state itself.
    fsm->StateEnd.Add([this](int id) { journal.push_back("StateEnd " + NameOf(id)); });
    fsm->StateBegin.Add([this](int id) { journal.push_back("StateBegin " + NameOf(id)); });
    fsm->StateChange.Add(
        [this](int to, int from) { journal.push_back("StateChange " + NameOf(to) + " " + NameOf(from)); });
    for (GoFsmState* state : {a, b, c}) {
      state->Began.Add([this](GoFsmState* s) { journal.push_back(s->name() + " Began"); });
      // The active flag is read while the event runs, so "shown" proves that a state hears of its
      // end before its object is hidden.
      state->Ended.Add([this](GoFsmState* s) {
        journal.push_back(s->name() + " Ended, " + (s->gameObject()->activeSelf() ? "shown" : "hidden"));
      });
    }
  }
  // Finds the state by comparing ids one by one; an id that none of the three has comes back as
  // its number, so a surprise is still readable in the journal.
  std::string NameOf(int id) {
    for (GoFsmState* state : {a, b, c})
      if (state->StateId() == id) return state->name();
    return std::to_string(id);
  }
  // Which of A, B and C are active, as "A b c" (upper case for active).
  std::string Shown() {
    // Reads each object's own active flag, so a hidden parent does not change the answer. Names
    // must begin with a capital letter, as the lower case is computed from it: a hidden "B" gives
    // 'B' - 'A' + 'a', which is 'b'.
    std::string out;
    for (GoFsmState* state : {a, b, c}) {
      if (!out.empty()) out += ' ';
      char letter = state->name()[0];
      out += state->gameObject()->activeSelf() ? letter : static_cast<char>(letter - 'A' + 'a');
    }
    return out;
  }
  // Goes through the machine and so initialises a controller that has not been used yet. The
  // result is null when there is no current state or when it is not a GoFsmState.
  GoFsmState* Current() { return dynamic_cast<GoFsmState*>(controller->FiniteStateMachine()->CurrentState()); }

  GameObject* menu = nullptr;
  GoFsmController* controller = nullptr;
  GoFsmState *a = nullptr, *b = nullptr, *c = nullptr;
  // Shared by the listeners, the probe and the triggers, and filled in the order of the calls;
  // tests clear it to look at one step alone.
  std::vector<std::string> journal;
};

// ---- Initialisation --------------------------------------------------------------------------

TEST_F(GoFsmTest, TheFirstUseGathersTheChildrenAndEntersTheFirstOne) {
  Build();
  // Without a default state set in the scene the enable only warns; initialisation waits.
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("state is null!"));
  EXPECT_EQ(logs().entries()[0].context, "Menu (GoFsmController)");
  // These two checks must come before the count below: neither of them initialises the controller,
  // so all three children are still shown.
  EXPECT_FALSE(controller->IsInitialized());
  EXPECT_EQ(Shown(), "A B C");

  // Asking for the count is the first use here. It gathers the children in their order, enters A
  // and hides B and C.
  EXPECT_EQ(controller->StatesCount(), 3);
  EXPECT_EQ(Shown(), "A b c");
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(controller->DefaultState(), a);
  EXPECT_EQ(controller->GetCurrentStateIndex(), 0);
  EXPECT_TRUE(a->IsCurrent());
  EXPECT_FALSE(b->IsCurrent());
  EXPECT_EQ(a->Owner(), controller);
}

TEST_F(GoFsmTest, AskingAStateWhetherItIsCurrentInitialisesItsController) {
  Build();
  // C can only answer through its controller, so the question alone enters A and hides the rest.
  EXPECT_FALSE(c->IsCurrent());
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_EQ(Shown(), "A b c");
}

TEST_F(GoFsmTest, ADefaultStateElsewhereIsAddedAndEntered) {
  menu = Make("Menu");
  menu->SetActive(false);
  controller = menu->AddComponent<GoFsmController>();
  a = Make("A", menu)->AddComponent<GoFsmState>();
  b = Make("B", menu)->AddComponent<GoFsmState>();
  c = Make("C")->AddComponent<GoFsmState>();  // not below the controller
  // Set before the menu is shown, because the enable reads it; with no default it would only warn,
  // as in the first test.
  controller->defaultState = c;
  controller->logInfo = true;
  menu->SetActive(true);  // the enable goes to the default state, which initialises

  // The children are gathered first and the default state from elsewhere comes after them, which
  // gives C the index 2.
  EXPECT_THAT(controller->States(), ElementsAre(a, b, c));
  EXPECT_EQ(Shown(), "a b C");
  EXPECT_EQ(controller->GetCurrentStateIndex(), 2);
  EXPECT_THAT(logs().Texts(LogType::Log),
              ElementsAre("GotoState C (GoFsmState)",
                          "Goto default state C (GoFsmState) after finiteStateMachine is initialized."));
  // The second line is logged with the state as its context, not the controller.
  EXPECT_EQ(logs().entries()[1].context, "C (GoFsmState)");
}

TEST_F(GoFsmTest, AControllerWithoutStatesHasNoCurrentState) {
  controller = Make("Empty")->AddComponent<GoFsmController>();
  // The object is active, so the enable has already run; its log lines are dropped to leave only
  // those of the calls below.
  logs().Clear();
  EXPECT_EQ(controller->StatesCount(), 0);
  // An index of -1 stands for no current state, and a step relative to it is refused with a
  // warning instead of being counted from -1.
  EXPECT_EQ(controller->GetCurrentStateIndex(), -1);
  controller->GotoNextState();
  // With no states even index 0 is out of range, and the list at the end of the message is empty.
  controller->GotoStateAt(0);
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("Failed to find current state. Cannot GotoStateByIndexOffset.",
                          "stateIndex (0) out of range! States List: "));
}

// ---- Changes ---------------------------------------------------------------------------------

TEST_F(GoFsmTest, AChangeEndsAndHidesTheOldStateThenShowsTheNewOneAsCurrent) {
  Build();
  Watch();
  // Watch has already hidden B, so adding the probe does not enable it; its OnEnable runs when the
  // change shows the object.
  auto* probe = b->gameObject()->AddComponent<EnableProbe>();
  probe->journal = &journal;
  controller->GotoState(b);
  // The machine changes its current state and announces it before B's object is shown. Code in an
  // OnEnable below B can therefore rely on IsCurrent, while B's own Began comes last, when the
  // object is already visible.
  EXPECT_THAT(journal, ElementsAre("StateEnd A", "A Ended, shown", "StateBegin B", "StateChange B A",
                                   "B enabled, current yes", "B Began"));
  EXPECT_EQ(Shown(), "a B c");
  journal.clear();
  // Going to the state that is already current is no change, so no event is raised.
  controller->GotoState(b);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(GoFsmTest, IndexNavigationStopsAtTheEndsAndWarnsOutsideThem) {
  Build();
  // The first call also initialises, so the path is A at 0, then B at 1, and C at 2 after the
  // second call.
  controller->GotoNextState();
  controller->GotoNextState();
  EXPECT_EQ(Current(), c);
  Watch();
  controller->GotoNextState();  // the last state again: nothing
  EXPECT_THAT(journal, IsEmpty());
  controller->GotoStateAt(0);
  // From index 0 the step back would give -1, which is held at 0.
  controller->GotoPreviousState();
  EXPECT_EQ(Current(), a);
  // The offset leads from 0 to 5, which is held at the last index, 2.
  controller->GotoStateByIndexOffset(5);
  EXPECT_EQ(Current(), c);

  logs().Clear();
  // An absolute index is not held to the range as an offset is: 3 and -1 are both refused with a
  // warning, and C stays current.
  controller->GotoStateAt(3);
  controller->GotoStateAt(-1);
  const char* line = "stateIndex ({0}) out of range! States List: A (GoFsmState), B (GoFsmState), C (GoFsmState)";
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre(engine::Format(line, 3), engine::Format(line, -1)));
  EXPECT_EQ(logs().entries()[0].context, "Menu (GoFsmController)");
  EXPECT_EQ(Current(), c);
}

TEST_F(GoFsmTest, ScenesNavigateThroughBoundMessages) {
  Build();
  // The methods are addressed by their names as text, so the compiler does not notice when one is
  // renamed; this test does.
  controller->ReceiveMessage("GotoNextState");
  EXPECT_EQ(Current(), b);
  controller->ReceiveMessage("GotoStateAt", 2);
  EXPECT_EQ(Current(), c);
  a->ReceiveMessage("Goto");
  EXPECT_EQ(Current(), a);
}

TEST_F(GoFsmTest, GoingToNoStateOrToAStrangerIsRefused) {
  Build();
  // Initialises first, so that the clear below also removes what the start has logged and A is
  // current when the refusals begin.
  controller->FiniteStateMachine();
  auto* stranger = Make("Stranger")->AddComponent<GoFsmState>();
  logs().Clear();
  controller->GotoState(nullptr);
  controller->GotoState(stranger);
  // Two kinds of refusal: a null state is a warning, while a state the machine does not know is an
  // error that names its id.
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("state is null!"));
  EXPECT_THAT(logs().Texts(LogType::Error),
              ElementsAre(engine::Format("Fail to go to state[{0}] because no state with this ID added.",
                                         stranger->GetInstanceID())));
  stranger->Goto();  // nothing above it
  // The log was not cleared in between, so the earlier warning is still the first entry.
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("state is null!", "Owner is null, cannot Goto state: Stranger (GoFsmState)"));
  EXPECT_EQ(Current(), a);
}

TEST_F(GoFsmTest, ARemovedStateStaysCurrentUntilTheNextChange) {
  Build();
  controller->GotoState(b);
  // Removal takes B out of the list but does not leave it: the machine keeps it as current, while
  // the index, looked up in the list, becomes -1.
  controller->RemoveState(b);
  EXPECT_THAT(controller->States(), ElementsAre(a, c));
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(controller->GetCurrentStateIndex(), -1);
  controller->GotoState(c);
  // Leaving the removed state still hides its object, so B does not remain on screen beside C.
  EXPECT_EQ(Shown(), "a b C");
  logs().Clear();
  controller->GotoState(b);
  EXPECT_THAT(
      logs().Texts(LogType::Error),
      ElementsAre(engine::Format("Fail to go to state[{0}] because no state with this ID added.", b->StateId())));
  b->Goto();  // its controller is found again above it, and still refuses it
  EXPECT_EQ(b->Owner(), controller);
  EXPECT_EQ(Current(), c);
}

TEST_F(GoFsmTest, EnablingAndDisablingTheControllerReentersTheDefaultState) {
  Build();
  controller->GotoState(b);
  // Disabling goes back to the default state, which is A because no other was set and A is the
  // first child.
  controller->SetEnabled(false);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(Shown(), "A b c");
  controller->GotoState(c);  // a disabled controller still changes when asked
  EXPECT_EQ(Current(), c);
  controller->SetEnabled(true);
  EXPECT_EQ(Current(), a);

  // With both flags off, disabling and enabling leave the current state alone, so B survives the
  // pair of calls.
  controller->gotoDefaultStateOnEnable = false;
  controller->gotoDefaultStateOnDisable = false;
  controller->GotoState(b);
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  EXPECT_EQ(Current(), b);
}

TEST_F(GoFsmTest, AStateChangeAskedForInsideAListenerRunsAfterTheCurrentOne) {
  Build();
  Watch();
  // The guard limits the request to one, even if B should begin again; it is captured by reference
  // and lives until the test ends.
  bool asked = false;
  b->Began.Add([&](GoFsmState*) {
    if (asked) return;
    asked = true;
    controller->GotoState(c);
    journal.push_back("asked for C");
  });
  controller->GotoState(b);
  // The request returns at once and "asked for C" is written before B ends, so the change to C is
  // queued and not nested inside the change to B. Listeners thus see each change as a whole.
  EXPECT_THAT(journal,
              ElementsAre("StateEnd A", "A Ended, shown", "StateBegin B", "StateChange B A", "B Began", "asked for C",
                          "StateEnd B", "B Ended, shown", "StateBegin C", "StateChange C B", "C Began"));
  EXPECT_EQ(Shown(), "a b C");
}

// ---- Command states --------------------------------------------------------------------------

class GoFsmCommandStateTest : public GoFsmTest {
 protected:
  // A, a command state B that waits a second (the command on B's object), and C.
  void BuildWithCommand() {
    menu = Make("Menu");
    menu->SetActive(false);
    controller = menu->AddComponent<GoFsmController>();
    a = Make("A", menu)->AddComponent<GoFsmState>();
    GameObject* bObject = Make("B", menu);
    commandState = bObject->AddComponent<GoFsmCommandState>();
    // No duration is set, so the tests depend on the command's default of one second.
    wait = bObject->AddComponent<WaitTimeCommand>();
    commandState->stateCommand = wait;
    // The same component under its base type, so that the helpers for A, B and C work for it too.
    b = commandState;
    c = Make("C", menu)->AddComponent<GoFsmState>();
    menu->SetActive(true);
  }

  GoFsmCommandState* commandState = nullptr;
  WaitTimeCommand* wait = nullptr;
};

TEST_F(GoFsmCommandStateTest, TheCommandRunsWhileTheStateIsCurrentAndLeadsToTheNextState) {
  BuildWithCommand();
  commandState->SetAutoNextState(c);
  EXPECT_EQ(Current(), a);
  // The command is started by the state's begin and not by the enable of its object at the build.
  EXPECT_FALSE(wait->IsExecuting());
  controller->GotoState(b);
  EXPECT_TRUE(wait->IsExecuting());
  // The wait lasts one second: after 0.9 s B is still current, and after 0.9 + 0.2 = 1.1 s the
  // command has ended and led to C.
  RunFor(0.9f);
  EXPECT_EQ(Current(), b);
  RunFor(0.2f);
  EXPECT_EQ(Current(), c);
  EXPECT_EQ(Shown(), "a b C");
}

TEST_F(GoFsmCommandStateTest, WithoutANextStateTheStateStaysWithItsCommandFinished) {
  BuildWithCommand();
  controller->GotoState(b);
  RunFor(1.1f);
  // The end of the command needs a next state to move on; without one B simply stays current.
  EXPECT_EQ(Current(), b);
  EXPECT_FALSE(wait->IsExecuting());
}

TEST_F(GoFsmCommandStateTest, LeavingTheStateStopsTheCommandOnItsObject) {
  BuildWithCommand();
  commandState->SetAutoNextState(c);
  controller->GotoState(b);
  RunFor(0.5f);
  controller->GotoState(a);
  EXPECT_FALSE(wait->IsExecuting());
  // Together 1.5 s have passed since B began, more than the full wait. That A is still current
  // shows that a stopped command does not lead to the next state.
  RunFor(1.f);
  EXPECT_EQ(Current(), a);
}

TEST_F(GoFsmCommandStateTest, ACommandThatEndsAtOnceMovesOnRightAfterTheBegin) {
  BuildWithCommand();
  auto* instant = b->gameObject()->AddComponent<InstantCommand>();
  commandState->stateCommand = instant;
  commandState->SetAutoNextState(c);
  Watch();
  controller->GotoState(b);
  // The command ends inside B's begin, yet C's change starts only after "B Began", by the same
  // queueing as for a request from a listener.
  EXPECT_THAT(journal, ElementsAre("StateEnd A", "A Ended, shown", "StateBegin B", "StateChange B A", "B Began",
                                   "StateEnd B", "B Ended, shown", "StateBegin C", "StateChange C B", "C Began"));
}

TEST_F(GoFsmCommandStateTest, AResetTakesTheCommandOnTheObjectElseBelowElseAddsASequence) {
  auto* own = Make("own");
  auto* ownCommand = own->AddComponent<WaitTimeCommand>();
  auto* ownState = own->AddComponent<GoFsmCommandState>();
  auto* parent = Make("parent");
  auto* childCommand = Make("child", parent)->AddComponent<WaitTimeCommand>();
  auto* parentState = parent->AddComponent<GoFsmCommandState>();
  auto* bare = Make("bare")->AddComponent<GoFsmCommandState>();
  // Adding a component in a test does not fill the command, so Reset is called by hand, after the
  // commands it may find are in place.
  for (GoFsmCommandState* state : {ownState, parentState, bare}) state->Reset();
  EXPECT_EQ(ownState->stateCommand, ownCommand);
  EXPECT_EQ(parentState->stateCommand, childCommand);
  EXPECT_EQ(bare->stateCommand, bare->GetComponent<SequenceCommand>());
  // Needed beside the comparison above, which would also hold if both sides were null.
  EXPECT_TRUE(bare->stateCommand);
}

// ---- Transition states -----------------------------------------------------------------------

TEST_F(GoFsmTest, ATransitionStateShowsAndHidesThroughItsTransition) {
  menu = Make("Menu");
  menu->SetActive(false);
  controller = menu->AddComponent<GoFsmController>();
  a = Make("A", menu)->AddComponent<GoFsmState>();
  GameObject* bObject = Make("B", menu);
  auto* transition = bObject->AddComponent<SimpleTransitionManager>();
  // Puts off the hiding by one second, which lets the test see the time between the end of the
  // state and the disappearance of its object.
  transition->delayOut = 1;
  auto* transitionState = bObject->AddComponent<GoFsmTransitionState>();
  // The transition has to be on the object before this call, which picks it up.
  transitionState->Reset();
  EXPECT_EQ(transitionState->stateTransition, transition);
  b = transitionState;
  c = Make("C", menu)->AddComponent<GoFsmState>();
  menu->SetActive(true);

  // Initialising enters A and puts the transition of the state that was not entered into Out, with
  // its object hidden.
  controller->FiniteStateMachine();
  EXPECT_EQ(transition->State(), StateTypes::Out);
  EXPECT_EQ(Shown(), "A b c");
  Watch();
  controller->GotoState(b);
  EXPECT_EQ(transition->State(), StateTypes::In);
  EXPECT_EQ(Shown(), "a B c");
  controller->GotoState(c);
  // The order of events is that of plain states: the machine does not wait for the transition, so
  // C is already current while B is still going out.
  EXPECT_THAT(journal, ElementsAre("StateEnd A", "A Ended, shown", "StateBegin B", "StateChange B A", "B Began",
                                   "StateEnd B", "B Ended, shown", "StateBegin C", "StateChange C B", "C Began"));
  EXPECT_EQ(Shown(), "a B C");  // B goes out after its delay
  RunFor(1.1f);
  EXPECT_EQ(transition->State(), StateTypes::Out);
  EXPECT_EQ(Shown(), "a b C");
}

// ---- Event triggers --------------------------------------------------------------------------

TEST_F(GoFsmTest, AnEventTriggerFollowsItsStatesBeginAndEnd) {
  Build();
  // The trigger sits on an object of its own, which the changes neither show nor hide; only its
  // subscription to the state decides what it fires.
  auto* trigger = Make("Trigger")->AddComponent<GoFsmStateEventTrigger>();
  trigger->onBegin.AddListener([this] { journal.push_back("begin"); });
  trigger->onEnd.AddListener([this] { journal.push_back("end"); });
  trigger->SetState(b);
  controller->GotoState(b);
  controller->GotoState(c);
  // A disabled trigger no longer listens, so the second begin of B adds nothing to the journal.
  trigger->SetEnabled(false);
  controller->GotoState(b);
  EXPECT_THAT(journal, ElementsAre("begin", "end"));
  trigger->SetStateByTransform(c->transform());
  EXPECT_EQ(trigger->State(), c);
}

TEST_F(GoFsmTest, ATriggerEnabledOnItsCurrentStateFiresOnceInThatFrame) {
  Build();
  GoFsmStateEventTrigger* trigger = nullptr;
  {
    // On B's own object: B's begin shows the object, which enables the trigger while B is current.
    trigger = b->gameObject()->AddComponent<GoFsmStateEventTrigger>();
    // Takes the state from the trigger's own object, here B.
    trigger->Reset();
    trigger->onBegin.AddListener([this] { journal.push_back("begin"); });
    trigger->onEnd.AddListener([this] { journal.push_back("end"); });
  }
  EXPECT_EQ(trigger->State(), b);
  controller->GotoState(b);
  // B could be noticed twice, once by the trigger's enable, which finds B current, and once by B's
  // own Began right after it. The frame number noted at the enable keeps this to one "begin".
  EXPECT_THAT(journal, ElementsAre("begin"));
  EXPECT_EQ(trigger->timeFrameInvokedBeganByIsCurrentState, world().time().frameCount());
  // A forced change re-enters the current state. Its end and new begin are real, so they must come
  // through although the frame is the same.
  controller->FiniteStateMachine()->ForceGotoState(b->StateId());  // again in the same frame
  EXPECT_THAT(journal, ElementsAre("begin", "end", "begin"));
  Tick();
  journal.clear();
  // In a later frame the re-entry again gives one "end" and one "begin", so the noted frame has no
  // lasting effect.
  controller->FiniteStateMachine()->ForceGotoState(b->StateId());
  EXPECT_THAT(journal, ElementsAre("end", "begin"));
}

// ---- Enumeration controllers -----------------------------------------------------------------

enum class Page { None = 0, Rules = 1, Spells = 2, Credits = 3 };

TEST_F(GoFsmTest, AnEnumerationControllerNamesTheStatesByValue) {
  Build();
  auto* pages = menu->AddComponent<EnumGoFsmController<Page>>();
  // The answer for a current state that has no entry in the dictionary, such as A here.
  pages->invalidStateType = Page::None;
  // Two states share one value on purpose: going by value takes the first entry, B, while each
  // state still maps to its own value.
  pages->typeByStateDict.SetKeyValue(b, Page::Spells);
  pages->typeByStateDict.SetKeyValue(c, Page::Spells);
  EXPECT_EQ(pages->GoFsm(), controller);
  EXPECT_EQ(pages->CurrentStateType(), Page::None);  // A has no value

  pages->GotoState(Page::Spells);  // listed for B first
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(pages->CurrentStateType(), Page::Spells);
  logs().Clear();
  pages->GotoState(Page::Credits);  // no state: nothing, silently
  EXPECT_EQ(Current(), b);
  EXPECT_THAT(logs().entries(), IsEmpty());

  auto* lone = Make("Lone")->AddComponent<EnumGoFsmController<Page>>();
  // Differs from the enumeration's zero value, so the check below cannot pass with a value that
  // was merely never set.
  lone->invalidStateType = Page::Credits;
  EXPECT_EQ(lone->CurrentStateType(), Page::Credits);  // a controller is added, without states
  EXPECT_TRUE(lone->GetComponent<GoFsmController>());
}

}  // namespace
}  // namespace wx

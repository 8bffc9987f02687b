/*
 * Tests a tree of pages in which going to a page shows it and hides the branch it replaces and,
 * unless told otherwise, its own parents. The fixture's listeners write goto, back and active
 * changes into one shared list, so a test clears that list before the move it wants to read. Tests
 * drive the pages with Goto and Back, then compare active flags, transition states, warnings or
 * the selected control. Automatic selection waits until a page is fully in, so timed pages need
 * ticks past their half second first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "transitions/generic_value_transition_manager.h"
#include "transitions/simple_transition_manager.h"
#include "ui/menu/conditions/switch_condition_tree_transition_element_active.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/sounds/selectable_sound.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Page = TreeTransitionElement;
using State = TransitionManager::StateTypes;

// The tree Root > {A > {A1}, B}: each page a panel of its own beside the others (a hidden parent
// does not hide its children's objects), with one button named after it ("A button"). Pages show
// and hide at once unless a test gives them a timed transition; a pad is the input method.
class MenuTreeTest : public engine::testing::UiTest {
 protected:
  MenuTreeTest() {
    engine::GameObject* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    detector = object->AddComponent<InputMethodDetector>();
    detector->SetOverrideInputMethod(InputMethod::Joystick);
    root = MakePage("Root", nullptr);
    a = MakePage("A", root);
    a1 = MakePage("A1", a);
    b = MakePage("B", root);
  }

  // The parent must exist already, and names must differ, since ButtonOf looks the button up by
  // the panel's name. Panels are 100 high and 150 apart, so Root at 100, A at 250, A1 at 400 and B
  // at 550 do not overlap.
  Page* MakePage(const std::string& name, Page* parent) {
    const float y = 100.f + 150.f * static_cast<float>(pages_++);
    engine::GameObject* panel = Place(name, {400, y}, {600, 100});
    buttons_[name] = PlaceImage(name + " button", {400, y}, {100, 80}, panel);
    buttons_[name]->AddComponent<engine::Button>();
    panel->AddComponent<SimpleTransitionManager>();
    auto* page = panel->AddComponent<Page>();
    page->parent = parent;
    page->onGoto.AddListener([this, name] { events.push_back(name + " goto"); }, page);
    page->onBack.AddListener([this, name] { events.push_back(name + " back"); }, page);
    page->ActiveChanged.Add([this](Page* changed) {
      events.push_back(changed->gameObject()->name() + (changed->Active() ? " on" : " off"));
    });
    return page;
  }
  // A page whose moves take half a second each.
  void GiveTimedTransition(Page* page) {
    // The old manager is destroyed at once, not later in the frame, so the page does not have two
    // managers when the timed one is added.
    engine::DestroyImmediate(page->GetComponent<SimpleTransitionManager>());
    auto* timed = page->gameObject()->AddComponent<GenericValueTransitionManager>();
    timed->durationIn = timed->durationOut = 0.5f;
  }
  // Looks at the panel's own active flag, which is enough because the pages are not nested as
  // objects; the tree exists in their parent fields.
  static bool Shown(const Page* page) {
    return page->Transition()->State() == State::In && page->gameObject()->activeSelf();
  }
  engine::GameObject* ButtonOf(const Page* page) { return buttons_.at(page->gameObject()->name()); }
  std::string Selected() const { return selected() ? selected()->name() : "-"; }
  // Steps in tenths until the time is used up: 0.6 gets past a transition of 0.5, while a single
  // step leaves it running.
  void TickFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) Tick(0.1f);
  }

  InputMethodDetector* detector = nullptr;
  Page* root = nullptr;
  Page* a = nullptr;
  Page* a1 = nullptr;
  Page* b = nullptr;
  std::vector<std::string> events;

 private:
  int pages_ = 0;
  std::map<std::string, engine::GameObject*> buttons_;
};

TEST_F(MenuTreeTest, GotoShowsThePathAndHidesTheOtherBranch) {
  for (const bool keepParentsShown : {false, true}) {
    SCOPED_TRACE(keepParentsShown ? "parents stay shown" : "parents hide");
    // With the flag set, Root and A stay on while a page below them is on; without it they go off,
    // so the checks expect the flag's own value.
    root->activeInChildren = a->activeInChildren = keepParentsShown;
    root->Goto();
    b->Goto();
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(root->ActiveChild(), b);

    a1->Goto();
    EXPECT_FALSE(b->Active());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(a1));
    EXPECT_EQ(a->Active(), keepParentsShown);
    EXPECT_EQ(Shown(a), keepParentsShown);
    EXPECT_EQ(root->Active(), keepParentsShown);
    // The path is kept even when the parents are hidden: Root points to A, A to A1, and
    // CurrentPage gives the end of it.
    EXPECT_EQ(root->ActiveChild(), a);
    EXPECT_EQ(a->ActiveChild(), a1);
    EXPECT_EQ(a1->Root(), root);
    EXPECT_EQ(root->CurrentPage(), a1);

    // Going to a page that is already on shows nothing new and raises nothing.
    events.clear();
    a1->Goto();
    EXPECT_THAT(events, IsEmpty());

    // Back to the root for the next round.
    a1->Back();
    a->Back();
    EXPECT_TRUE(Shown(root));
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(root->ActiveChild(), nullptr);
  }
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// The page moved to goes on before the one left goes off, and its goto event comes last. A lies on
// the way to A1 but does not come on, so it raises nothing. Back runs the other way round: the
// page goes off first, then its parent comes on.
TEST_F(MenuTreeTest, EventsComeInTheOrderOfTheMoves) {
  root->Goto();
  events.clear();
  a1->Goto();
  EXPECT_THAT(events, ElementsAre("A1 on", "Root off", "A1 goto"));
  events.clear();
  b->Goto();
  EXPECT_THAT(events, ElementsAre("B on", "A1 off", "B goto"));
  events.clear();
  b->Back();
  EXPECT_THAT(events, ElementsAre("B off", "Root on", "B back"));
}

TEST_F(MenuTreeTest, BackWithoutAParentWarnsAndChangesNothing) {
  root->Goto();
  events.clear();
  root->Back();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Root Back failed: No parent"));
  EXPECT_TRUE(Shown(root));
  EXPECT_THAT(events, IsEmpty());
  // A page that is not on the path does not go back.
  b->Back();
  EXPECT_TRUE(Shown(root));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(MenuTreeTest, GotoOnAPageThatIsGoneWarns) {
  root->Goto();
  engine::Destroy(a->gameObject());
  // The pointer is still usable because the Tick that completes the destruction comes later; after
  // that Tick the test leaves A alone and goes on with A1.
  a->Goto();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("A Goto failed: The page is gone"));
  EXPECT_TRUE(Shown(root));
  Tick();

  // A page whose parent has gone shows itself and warns that its path ends there.
  logs().Clear();
  a1->Goto();
  EXPECT_TRUE(Shown(a1));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("A1 Goto: The parent page is gone"));
}

TEST_F(MenuTreeTest, TheShownPageSelectsItsControlOnceFullyIn) {
  GiveTimedTransition(a);
  GiveTimedTransition(a1);
  root->Goto();
  a->Goto();
  TickFor(0.6f);
  a->gotoSelected = ButtonOf(a);
  a1->gotoSelected = ButtonOf(a1);
  a1->backSelected = ButtonOf(b);  // not A's, to tell the two apart
  a1->Goto();
  Tick(0.1f);
  EXPECT_EQ(Selected(), "-");  // still moving in
  TickFor(0.6f);
  EXPECT_EQ(Selected(), "A1 button");
  EXPECT_EQ(a1->SelectedSceneObjectAfterIn(), nullptr);

  a1->Back();
  EXPECT_EQ(Selected(), "-");  // cleared at once
  // backSelected is set on the page that is left, but the control waits on the parent until that
  // one is in.
  EXPECT_EQ(a->SelectedSceneObjectAfterIn(), ButtonOf(b));
  TickFor(0.6f);
  EXPECT_EQ(Selected(), "B button");
}

TEST_F(MenuTreeTest, NoAutomaticSelectionOnTheMouseOrOverALiveOne) {
  // autoDisable lets the input method decide whether a control is selected; selectFirst puts a
  // selection in place while A is still moving in, which the page must then leave alone.
  struct Case {
    const char* name;
    InputMethod method;
    bool autoDisable;
    bool selectFirst;
    const char* selected;
  };
  const Case cases[] = {
      {"a pad", InputMethod::Joystick, true, false, "A button"},
      {"the keyboard", InputMethod::Keyboard, true, false, "A button"},
      {"the mouse", InputMethod::Mouse, true, false, "-"},
      {"touch", InputMethod::Touch, true, false, "-"},
      {"the mouse, told to select anyway", InputMethod::Mouse, false, false, "A button"},
      {"a live selection stays", InputMethod::Joystick, true, true, "Root button"},
  };
  GiveTimedTransition(a);
  root->activeInChildren = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->Goto();
    detector->SetOverrideInputMethod(c.method);
    a->autoDisableGotoBackSelectedByInputMethod = c.autoDisable;
    a->gotoSelected = ButtonOf(a);
    a->Goto();
    if (c.selectFirst) eventSystem()->SetSelectedGameObject(ButtonOf(root));  // shown: the root stays in
    TickFor(0.6f);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(a->SelectedSceneObjectAfterIn(), nullptr);
    // Cleared so that the next case does not begin with a live selection, which would keep A's
    // control from being selected.
    eventSystem()->SetSelectedGameObject(nullptr);
    a->Back();
    TickFor(0.6f);
  }
  // Asked for directly, the control is selected at once, but still not on the mouse.
  detector->SetOverrideInputMethod(InputMethod::Mouse);
  // autoDisable is still true from the last case, which is why the mouse blocks the direct call
  // too.
  a->SelectGotoSelected();
  EXPECT_EQ(Selected(), "-");
  detector->SetOverrideInputMethod(InputMethod::Keyboard);
  a->SelectGotoSelected();
  EXPECT_EQ(Selected(), "A button");
}

TEST_F(MenuTreeTest, TheAutomaticSelectionIsSilentUnlessToldOtherwise) {
  auto* sound = ButtonOf(a)->AddComponent<SelectableSound>();
  // With a clip in place the selection has something to play, so the empty play list below means
  // that the sound was muted.
  sound->select.clipSetting.defaultClip = world().resources().Create<engine::AudioClip>("select", 0.1f);
  a->gotoSelected = ButtonOf(a);
  root->Goto();
  a->Goto();
  Tick();
  EXPECT_EQ(Selected(), "A button");
  EXPECT_THAT(engine::AudioOutput::Current().plays(), IsEmpty());
  EXPECT_FALSE(sound->MuteSelect());

  a->muteSelectSoundForGotoBackSelected = false;
  a->Back();
  // Left in place, the old selection could count as a live one and the second visit would select
  // nothing.
  eventSystem()->SetSelectedGameObject(nullptr);
  a->Goto();
  Tick();
  EXPECT_EQ(engine::AudioOutput::Current().plays().size(), 1u);
}

TEST_F(MenuTreeTest, APageSwitchedOnOffThePathHidesAtOnce) {
  root->Goto();
  TransitionManager* transition = b->Transition();
  transition->outWhenAwake = false;
  b->gameObject()->SetActive(false);
  transition->TransitionIn(true);  // shown from outside, not through the tree
  ASSERT_EQ(transition->State(), State::In);
  // Switching the panel off and on makes the page check its place: B is not on the path, so a
  // transition that was In goes Out and the panel is hidden, without a Tick.
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(transition->State(), State::Out);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(MenuTreeTest, AConditionHoldsWhileOneOfItsPagesIsActive) {
  auto* condition = Make("Condition")->AddComponent<SwitchConditionTreeTransitionElementActive>();
  int changes = 0;
  condition->ConditionChanged.Add([&changes](SwitchCondition*) { ++changes; });
  EXPECT_FALSE(condition->HasMetCondition());  // an empty list never holds
  condition->SetEnabled(false);
  condition->activeValues = {a, a1};
  condition->SetEnabled(true);
  root->Goto();
  EXPECT_FALSE(condition->HasMetCondition());
  a1->Goto();
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(changes, 1);  // A1 on (A was off already)
  // Turning the result round raises no change: the count is still 1 at the end of the test.
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "激活的TreeTransitionElement不为：A, A1");
  condition->negateResult = false;
  EXPECT_EQ(condition->ConditionDescription(), "激活的TreeTransitionElement为: A, A1");

  // While off, the condition raises nothing, although the move to B takes A1 off; with neither
  // page on it does not hold.
  condition->SetEnabled(false);
  b->Goto();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(condition->HasMetCondition());
}

}  // namespace
}  // namespace wx

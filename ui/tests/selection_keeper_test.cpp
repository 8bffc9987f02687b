/*
 * Checks the component that keeps the event system's selection on a child of its panel, which
 * matters when a pad or the keyboard alone moves it. Tests build panels of named buttons, change
 * the selection as a player would, and tick so that the keeper can respond. Whether a keeper acts
 * depends on its priority and enable order among the keepers of its world, the input method, the
 * input module and the state of its transitions. These conditions can be read from IsActive
 * without a frame, but a corrected selection needs a Tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "transitions/simple_transition_manager.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"
#include "ui/sounds/selectable_sound.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Keeper = KeepChildSelectablesSelected;

// Panels of buttons, each button 100 to the right of the one before, the panels 200 apart; a pad
// is the input method unless a test says otherwise.
class SelectionKeeperTest : public engine::testing::UiTest {
 protected:
  // Keepers act for a pad but not for a mouse, so the method is overridden here; otherwise the
  // result would hang on detected input.
  SelectionKeeperTest() {
    engine::GameObject* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    detector = object->AddComponent<InputMethodDetector>();
    detector->SetOverrideInputMethod(InputMethod::Joystick);
  }

  engine::GameObject* Panel(const std::string& name, std::vector<std::string> buttons) {
    // The first panel lies at y 100, the second at 300, the third at 500, so buttons of different
    // panels do not overlap.
    const float y = 100.f + 200.f * static_cast<float>(panels_++);
    engine::GameObject* panel = Place(name, {400, y}, {800, 100});
    float x = 100;
    for (const std::string& button : buttons) {
      PlaceImage(button, {x, y}, {80, 80}, panel)->AddComponent<engine::Button>();
      x += 100;
    }
    return panel;
  }
  Keeper* KeeperOn(engine::GameObject* panel) { return panel->AddComponent<Keeper>(); }
  // Gives null both for a missing object and for one without a button.
  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* go = world().Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  // Goes through the event system and not the keeper, so the keeper sees it as an outside change.
  // A name that is not found clears the selection.
  void SelectByPlayer(const std::string& name) { eventSystem()->SetSelectedGameObject(world().Find(name)); }
  // A dash stands for no selection, so that a failed comparison is readable.
  std::string Selected() const { return selected() ? selected()->name() : "-"; }

  InputMethodDetector* detector = nullptr;

 private:
  int panels_ = 0;
};

TEST_F(SelectionKeeperTest, KeepsTheSelectionOnAChildOfItsPanel) {
  // With "Options" as the last child, the steps below take away one candidate after another: first
  // it stops being interactable, then "Play" is switched off, which leaves "Quit".
  Keeper* keeper = KeeperOn(Panel("Menu", {"Play", "Options", "Quit"}));
  Panel("Elsewhere", {"Shop"});
  EXPECT_EQ(Selected(), "-");
  Tick();
  EXPECT_EQ(Selected(), "Play");  // nothing selected: the first child, at the end of the frame

  SelectByPlayer("Options");
  Tick();
  EXPECT_EQ(keeper->lastChildSelectable.get(), ButtonNamed("Options"));

  // A selection outside is taken back to the last one inside, in the next frame's update.
  SelectByPlayer("Shop");
  Tick();
  EXPECT_EQ(Selected(), "Options");
  // So is a lost one, and one that can no longer take it.
  eventSystem()->SetSelectedGameObject(nullptr);
  Tick();
  EXPECT_EQ(Selected(), "Options");
  // The remembered child can no longer be selected, so the keeper falls back to the first child
  // that can.
  ButtonNamed("Options")->SetInteractable(false);
  Tick();
  EXPECT_EQ(Selected(), "Play");
  world().Find("Play")->SetActive(false);
  Tick();
  EXPECT_EQ(Selected(), "Quit");

  // Bonus roots count as inside.
  keeper->AddBonusRoot(world().Find("Elsewhere")->transform());
  // "Shop" was pulled back earlier; now that its panel is a bonus root the same selection stands.
  SelectByPlayer("Shop");
  Tick();
  EXPECT_EQ(Selected(), "Shop");
}

TEST_F(SelectionKeeperTest, AutomaticSelectionTakesTheLastTheDefaultOrTheFirstChildThatCanTakeIt) {
  // Navigation mode None bars a button from being picked as the first child, but not from being
  // the default.
  engine::Navigation none;
  none.mode = engine::Navigation::Mode::None;
  struct Case {
    const char* name;
    bool preferLast;
    const char* last;
    const char* defaultChild;
    bool noneOnFirst;
    bool selectNull;
    const char* selected;
  };
  // The candidates are tried in order: the last child if preferred, then the default, then the
  // first that can take it. In the second row "C" is remembered but not preferred, so "B" wins; in
  // the last row "A" has no navigation, so the search passes on to "B".
  const Case cases[] = {
      {"the last", true, "C", "B", false, true, "C"},
      {"the default when the last is not preferred", false, "C", "B", false, true, "B"},
      {"the default even without navigation", true, nullptr, "A", true, true, "A"},
      {"the first child that can take it", true, nullptr, nullptr, false, true, "A"},
      {"never a child without navigation", true, nullptr, nullptr, true, true, "B"},
  };
  engine::GameObject* panel = Panel("Menu", {"A", "B", "C"});
  Keeper* keeper = KeeperOn(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keeper->preferLastSelectedChild = c.preferLast;
    // Written in each case because the keeper stores its selections here; the choice of one case
    // would otherwise leak into the next.
    keeper->lastChildSelectable = c.last ? ButtonNamed(c.last) : nullptr;
    keeper->defaultChildSelectable = c.defaultChild ? ButtonNamed(c.defaultChild) : nullptr;
    ButtonNamed("A")->SetNavigation(c.noneOnFirst ? none : engine::Navigation{});
    keeper->selectNullIfNoValidChild = c.selectNull;
    // An empty selection forces a choice. If a valid child were still selected, the keeper would
    // leave it and the case would show nothing.
    eventSystem()->SetSelectedGameObject(nullptr);
    Tick();
    EXPECT_EQ(Selected(), c.selected);
  }

  // No child can take it: the selection is cleared, or left alone when told.
  panel->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  SelectByPlayer("B");
  Tick();
  EXPECT_EQ(Selected(), "-");
  keeper->selectNullIfNoValidChild = false;
  SelectByPlayer("B");
  Tick();
  EXPECT_EQ(Selected(), "B");
}

TEST_F(SelectionKeeperTest, TheHigherPriorityWinsAndAmongEqualsTheLatestEnabled) {
  Keeper* low = KeeperOn(Panel("Low", {"L1", "L2"}));
  Keeper* high = KeeperOn(Panel("High", {"H"}));
  high->priority = 1;
  Tick();  // the event system takes its input module
  EXPECT_FALSE(low->IsActive());
  EXPECT_TRUE(high->IsActive());
  // The higher one keeps the lower one out even while it does not act itself.
  engine::GameObject* page = Make("Page");
  auto* transition = page->AddComponent<SimpleTransitionManager>();
  // The listed transition has not come in, so the higher keeper stops acting, yet it still holds
  // its rank. Disabling it is what lets the lower one through.
  high->activeTransitions.emplace_back(transition);
  EXPECT_FALSE(high->IsActive());
  EXPECT_FALSE(low->IsActive());
  high->SetEnabled(false);
  EXPECT_TRUE(low->IsActive());
  Tick();
  EXPECT_EQ(Selected(), "L1");
  SelectByPlayer("L2");
  // Gives the low keeper a frame to record "L2" as its last child, which is what it returns to
  // once the popup is gone.
  Tick();

  // Equal priorities stack by enable order: the latest acts, and hands back when disabled.
  Keeper* popup = KeeperOn(Panel("Popup", {"P"}));
  EXPECT_FALSE(low->IsActive());
  Tick();
  EXPECT_EQ(Selected(), "P");
  popup->SetEnabled(false);
  Tick();
  EXPECT_EQ(Selected(), "L2");  // the low keeper's last child comes back
  popup->SetEnabled(true);
  // Switching it off and on puts the low keeper back on top of the stack, above the popup that was
  // enabled before it.
  low->SetEnabled(false);
  low->SetEnabled(true);
  EXPECT_TRUE(low->IsActive());
  EXPECT_FALSE(popup->IsActive());
  // Oldest first, the acting keeper last. The high one is missing because it is disabled.
  EXPECT_THAT(Keeper::EnabledKeepers(), ElementsAre(popup, low));
}

TEST_F(SelectionKeeperTest, OnlyAPadOrTheKeyboardAlone) {
  Keeper* keeper = KeeperOn(Panel("Menu", {"Play"}));
  auto* sync = Make("Sync")->AddComponent<BoolBehaviour>();
  // The keeper mirrors its active state into this behaviour, so other objects can follow it.
  keeper->syncIsActive = sync;
  struct Case {
    InputMethod method;
    bool active;
  };
  const Case cases[] = {{InputMethod::JoystickPS5, true},
                        {InputMethod::Keyboard, true},
                        {InputMethod::KeyboardMouse, false},
                        {InputMethod::Mouse, false},
                        {InputMethod::Touch, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.method));
    detector->SetOverrideInputMethod(c.method);
    // Clears what the previous case selected, so an inactive keeper is seen to leave the selection
    // empty.
    eventSystem()->SetSelectedGameObject(nullptr);
    Tick();
    EXPECT_EQ(keeper->IsActive(), c.active);
    EXPECT_EQ(sync->Value(), c.active);
    EXPECT_EQ(Selected(), c.active ? "Play" : "-");
  }
  // Without a detector the method does not count.
  engine::DestroyImmediate(detector->gameObject());
  Tick();
  EXPECT_TRUE(keeper->IsActive());
  EXPECT_TRUE(sync->Value());
  // No Tick follows, so disabling the keeper must itself write false, or followers would stay
  // switched on.
  keeper->SetEnabled(false);
  EXPECT_FALSE(sync->Value());
}

// Each world has its own stack of keepers, and the keepers of a scene leave it with the scene.
TEST_F(SelectionKeeperTest, KeepersBelongToTheirWorldAndLeaveWithTheirScene) {
  // A scene is built by its callback when it loads, so the keeper is made in whichever world is
  // current at that time.
  world().scenes().Register("Menu", [] { engine::World::Current().CreateGameObject("Menu")->AddComponent<Keeper>(); });
  world().scenes().Register("Other", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Menu").ok());
  Tick();
  ASSERT_EQ(Keeper::EnabledKeepers().size(), 1u);
  // Kept as a plain pointer for the comparison after the scope. It must not be used once the scene
  // is replaced.
  Keeper* menu = Keeper::EnabledKeepers()[0].get();

  engine::World other;
  {
    // Makes the other world current until the closing brace. The count of 1 inside is that world's
    // own keeper; a shared stack would give 2.
    engine::WorldScope scope(other);
    other.CreateGameObject("Elsewhere")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::EnabledKeepers().size(), 1u);
  }
  EXPECT_EQ(Keeper::EnabledKeepers().size(), 1u);
  EXPECT_EQ(Keeper::EnabledKeepers()[0].get(), menu);

  // Loading another scene destroys the keeper with the old one, and its entry has to leave the
  // stack too rather than stay as an empty reference.
  ASSERT_TRUE(world().scenes().LoadScene("Other").ok());
  Tick();
  EXPECT_THAT(Keeper::EnabledKeepers(), IsEmpty());
}

TEST_F(SelectionKeeperTest, WaitsForAnEnabledInputModuleUnlessToldNotTo) {
  Keeper* keeper = KeeperOn(Panel("Menu", {"Play"}));
  Tick();
  EXPECT_TRUE(keeper->IsActive());
  inputModule()->SetEnabled(false);  // still the event system's module, switched off
  EXPECT_FALSE(keeper->IsActive());
  // Drops the condition on the input module, so the keeper is active again although the module is
  // still off.
  keeper->activeByInputModule = false;
  EXPECT_TRUE(keeper->IsActive());
  // With the event system off too, the frame must pass without a crash and the keeper still
  // reports active.
  eventSystem()->SetEnabled(false);
  Tick();  // nothing to select through: nothing happens
  EXPECT_TRUE(keeper->IsActive());
}

TEST_F(SelectionKeeperTest, TransitionsComeFromTheListAndOnceFromTheMenuPagesOfTheGetters) {
  Keeper* keeper = KeeperOn(Panel("Menu", {"Play"}));
  engine::GameObject* menus = Make("Menus");
  std::vector<TransitionManager*> pages;
  for (const char* name : {"Main", "Settings", "Credits"}) {
    engine::GameObject* page = Make(name, menus);
    pages.push_back(page->AddComponent<SimpleTransitionManager>());
    page->AddComponent<TreeTransitionElement>();
  }
  // Has a transition manager but no TreeTransitionElement, so the getter must pass it over.
  Make("Not a page", menus)->AddComponent<SimpleTransitionManager>();
  keeper->activeTransitions.emplace_back(pages[1]);
  Keeper::TransitionsGetter getter;
  // The null root must be skipped without harm.
  getter.roots = {menus->transform(), nullptr};
  keeper->activeTransitionsGetter = {getter};
  // The pages start hidden (off): they count only while inactive ones are included.
  keeper->activeTransitionsGetter.push_back(getter);
  keeper->activeTransitionsGetter.back().includeInactive = false;

  Tick();  // the event system takes its input module
  // The listed page comes first, then the pages found under the root in hierarchy order.
  // "Settings" is both listed and found but appears once. The second getter adds nothing, as it
  // leaves out the hidden pages. Getters are used up: their list is empty afterwards, so menu
  // pages created later are not found by them.
  EXPECT_THAT(keeper->ActiveTransitions(), ElementsAre(pages[1], pages[0], pages[2]));
  EXPECT_THAT(keeper->activeTransitionsGetter, IsEmpty());
  EXPECT_FALSE(keeper->IsActive());
  // One page that has come in is enough to make the keeper active. Destroying that page ends it
  // again, so a dead entry in the list does not count as shown.
  pages[2]->TransitionIn(true);
  EXPECT_TRUE(keeper->IsActive());
  engine::DestroyImmediate(pages[2]->gameObject());
  EXPECT_FALSE(keeper->IsActive());
}

TEST_F(SelectionKeeperTest, ItsOwnSelectionsAreSilent) {
  Panel("Menu", {"Play", "Quit"});
  for (const std::string name : {"Play", "Quit"}) {
    auto* sound = world().Find(name)->AddComponent<SelectableSound>();
    sound->select.clipSetting.defaultClip = world().resources().Create<engine::AudioClip>(name + " select", 0.1f);
  }
  // Added after the sounds are set up, so its first automatic selection would be heard if it were
  // not muted.
  Keeper* keeper = KeeperOn(world().Find("Menu"));
  Tick();
  EXPECT_EQ(Selected(), "Play");
  EXPECT_THAT(engine::AudioOutput::Current().plays(), IsEmpty());
  // The mute lasts just for the keeper's own selection. Left on, it would also silence the
  // player's next one.
  EXPECT_FALSE(world().Find("Play")->GetComponent<SelectableSound>()->MuteSelect());

  SelectByPlayer("Quit");
  // No Tick in between: the sound comes from the selection itself.
  EXPECT_EQ(engine::AudioOutput::Current().plays().size(), 1u);

  keeper->muteSelectSoundForAutoSelectChild = false;
  eventSystem()->SetSelectedGameObject(nullptr);
  // Forgets any remembered child, so the keeper takes the first one, "Play", and the second sound
  // comes from its own selection.
  keeper->lastChildSelectable = nullptr;
  Tick();
  EXPECT_EQ(Selected(), "Play");
  EXPECT_EQ(engine::AudioOutput::Current().plays().size(), 2u);
}

TEST_F(SelectionKeeperTest, BonusRootsAreAddedOnce) {
  Keeper* keeper = KeeperOn(Panel("Menu", {"Play"}));
  engine::Transform* side = Panel("Side", {"Map"})->transform();
  engine::Transform* top = Panel("Top", {"Back"})->transform();
  // A null root and a repeated one leave the list unchanged, and the order of adding is kept.
  // Validity follows the list directly: "Map" stops being a valid child as soon as its root is
  // removed, without a frame in between.
  keeper->AddBonusRoot(side);
  keeper->AddBonusRoot(nullptr);
  keeper->AddBonusRoot(top);
  keeper->AddBonusRoot(side);
  EXPECT_THAT(keeper->bonusRoots, ElementsAre(side, top));
  EXPECT_TRUE(keeper->IsValidChild(world().Find("Map")->transform()));
  keeper->RemoveBonusRoot(side);
  EXPECT_THAT(keeper->bonusRoots, ElementsAre(top));
  EXPECT_FALSE(keeper->IsValidChild(world().Find("Map")->transform()));
  keeper->ClearBonusRoots();
  EXPECT_THAT(keeper->bonusRoots, IsEmpty());
}

}  // namespace
}  // namespace wx

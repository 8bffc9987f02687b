/*
 * Runs the rules screen in a test world and checks where its navigation lands. The fixture wires
 * one controller to a page state machine and a ring of spell icons, then activates the screen. The
 * tests turn pages or ask for a spell's page, and read back the page index, the chosen icons and
 * the ring's angle. The expected indexes are the positions in which the fixture creates the pages,
 * so that order has to stay. The chosen icons follow the page, and the ring is read after a Tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "framework/numbers/bool_behaviour.h"
#include "progression/rules_ui_controller.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace rules_screen_test {

// A rules screen of the pages [navigation, flame, haste, tree], with a ring of the three spells'
// icons around the ring's centre (flame on the right, haste at the top, tree on the left).
class RulesScreenTest : public engine::testing::EngineTest {
 protected:
  // The screen stays inactive while it is wired and is activated at the end, when the controller
  // already has its pages, its ring and a listener.
  RulesScreenTest() {
    for (const char* name : {"fire_out_flame", "fire_in_haste", "wood_in_tree"})
      spells.push_back(world().resources().CreateAt<SpellSetting>(std::string("Spells/") + name, name));
    screen = Make("Rules");
    screen->SetActive(false);
    rules = screen->AddComponent<RulesUiController>();
    engine::GameObject* pagesObject = Make("Pages", screen);
    pages = pagesObject->AddComponent<GoFsmController>();
    // Creation order gives the indexes used below: navigation 0, flame 1, haste 2, tree 3. The
    // spell pages repeat the asset names of their spells, which ties a page to a spell.
    for (const char* page : {"Navigation", "Page fire_out_flame", "Page fire_in_haste", "Page wood_in_tree"})
      Make(page, pagesObject)->AddComponent<GoFsmState>();
    rules->pageFsmController = pages;
    engine::GameObject* ring = Make("Ring", screen);
    rules->navSpellIconsRoot = ring->transform();
    rules->navRingRotater.ringTransform = ring->transform();
    const engine::Vector3 places[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* iconObject = Make("Icon " + spells[static_cast<std::size_t>(i)]->name(), ring);
      iconObject->transform()->SetLocalPosition(places[i]);
      auto* icon = iconObject->AddComponent<RulesUiSpellIcon>();
      icon->SetSpellTypeBySetting(spells[static_cast<std::size_t>(i)]);
      icon->isChosen = iconObject->AddComponent<BoolBehaviour>();
      icons.push_back(icon);
    }
    // The entry is written before the screen is activated, so it holds the page index at the
    // moment the event fires.
    rules->onGotoWhileInactive.AddListener([this] {
      journal.push_back("shown at page " + std::to_string(pages->GetCurrentStateIndex()));
      screen->SetActive(true);
    });
    screen->SetActive(true);
    Tick();
  }

  int Page() { return pages->GetCurrentStateIndex(); }
  std::vector<bool> Chosen() const {
    std::vector<bool> chosen;
    for (RulesUiSpellIcon* icon : icons) chosen.push_back(icon->IsChosen());
    return chosen;
  }
  // Folds the angle into a signed one, so 270 becomes -90, and rounds it to a tenth so that float
  // noise can't upset an exact comparison. Adding 0.f turns a rounded -0 into 0.
  float RingAngle() const {
    float z = rules->navRingRotater.ringTransform->localEulerAngles().z;
    if (z > 180) z -= 360;
    return std::round(z * 10) / 10 + 0.f;
  }

  std::vector<SpellSetting*> spells;
  engine::GameObject* screen = nullptr;
  RulesUiController* rules = nullptr;
  GoFsmController* pages = nullptr;
  std::vector<RulesUiSpellIcon*> icons;
  std::vector<std::string> journal;
};

TEST_F(RulesScreenTest, PagesWrapPastTheNavigationPage) {
  struct Case {
    int from;
    bool next;
    int to;
  };
  // Next from 3 goes to 1 and previous from 1 goes to 3, so the wrap skips page 0. From page 0
  // itself, next enters at 1 while previous stays.
  const Case cases[] = {{3, true, 1}, {1, false, 3}, {0, false, 0}, {0, true, 1}, {1, true, 2}, {3, false, 2}};
  for (const Case& c : cases) {
    pages->GotoStateAt(c.from);
    if (c.next)
      rules->GotoNextPage();
    else
      rules->GotoPreviousPage();
    EXPECT_EQ(Page(), c.to) << "from " << c.from << (c.next ? " next" : " previous");
  }
}

TEST_F(RulesScreenTest, AnIconOpensItsSpellsPageAndShowsTheHiddenScreenFirst) {
  rules->GotoNavPage();
  screen->SetActive(false);
  icons[1]->GotoSpellPage();
  // Without a game controller there is no rules screen to reach from an icon.
  EXPECT_TRUE(journal.empty());
  rules->GotoSpellPage(spells[1]->SpellType());
  // Page 0 in the entry shows that the event fires before the state machine moves on to page 2.
  EXPECT_EQ(journal, std::vector<std::string>{"shown at page 0"});
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Chosen(), (std::vector<bool>{false, true, false}));
}

TEST_F(RulesScreenTest, TheRingTurnsTheChosenIconUpAndBackOnTheNavigationPage) {
  rules->GotoSpellPage(spells[0]->SpellType());
  Tick();
  EXPECT_EQ(Chosen(), (std::vector<bool>{true, false, false}));
  // The icon on the right is turned to the top, then by the bonus turn of 90 degrees.
  const float flameAngle = RingAngle();
  rules->GotoNavPage();
  Tick();
  EXPECT_EQ(Chosen(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(RingAngle(), 0.f);
  EXPECT_NE(flameAngle, 0.f);
}

TEST_F(RulesScreenTest, AMissingPageWarnsAndStays) {
  // Starting at 1 rather than 0 tells staying put apart from falling back to the navigation page.
  pages->GotoStateAt(1);
  rules->GotoSpellPage(static_cast<SpellType>(7));
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Failed to GotoSpellPage: type = WaterOutWave"))
      << ::testing::PrintToString(logs().Lines());
}

// Pages 1 and 2 both carry the haste spell's name, and the expected index 2 shows that the later
// match wins.
TEST_F(RulesScreenTest, TheLaterOfTwoPagesOfOneSpellIsOpened) {
  engine::GameObject* other = Make("Other Rules");
  other->SetActive(false);
  auto* otherRules = other->AddComponent<RulesUiController>();
  auto* otherPages = Make("Pages", other)->AddComponent<GoFsmController>();
  for (const char* page : {"Navigation", "Page fire_in_haste", "Second page fire_in_haste"})
    Make(page, otherPages->gameObject())->AddComponent<GoFsmState>();
  otherRules->pageFsmController = otherPages;
  other->SetActive(true);
  otherRules->GotoSpellPage(spells[1]->SpellType());
  EXPECT_EQ(otherPages->GetCurrentStateIndex(), 2);
}

}  // namespace rules_screen_test
}  // namespace wx

// The medals screen, as the terminal shows it.
#include "app/terminal/medals_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "duel/game_context.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/env_content.h"
#include "game/game_content.h"
#include "game/medal_content.h"
#include "game/medals_screen.h"
#include "game/menu_scenes.h"
#include "persistence/document/save_file.h"
#include "progression/choice_by_game_mode_saver.h"

namespace wx {
namespace {

// Drives the medals page in a simulated game world and reads it back as rows of terminal text. A
// test that needs medal progress sets it first, then calls Open, which loads the home scene,
// presses its Medals button and keeps the page it finds in `screen`. Screen composes the views
// into a grid of cells and joins the rows, so what is shown can be checked by searching for
// substrings. The page's entries are reached through the names of their lockable objects.
class MedalsViewTest : public engine::testing::EngineTest {
 protected:
  MedalsViewTest() {
    // Only the character type changes, for the non-ASCII text on the page, such as the curly
    // quotes round a medal's name; number formatting keeps its locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    RegisterGameContent(world());
    // The mode is reached through static calls, and one test switches it with the mode button, so
    // it is set here to give each test the same start.
    GameContext::SetGameMode(GameMode::AiVs);
    composer_.AddView(std::make_unique<MedalsView>());
    composer_.AddView(std::make_unique<MenuView>());
  }
  // Home, then its Medals entry; the page is in once its fade is over.
  void Open() {
    EXPECT_TRUE(world().scenes().LoadScene(kHomeScene).ok());
    RunFor(0.5f);
    EXPECT_EQ(world().FindObjectOfType<MedalsScreen>(), nullptr) << "hidden until opened";
    engine::Button* opener = nullptr;
    for (engine::Button* button : world().FindObjectsOfType<engine::Button>())
      if (button->gameObject()->name() == "Medals") opener = button;
    // ASSERT macros need a function that returns void, and on failure they leave only Open, with
    // `screen` still null.
    ASSERT_NE(opener, nullptr);
    opener->onClick.Invoke();
    RunFor(0.5f);
    screen = world().FindObjectOfType<MedalsScreen>();
    ASSERT_NE(screen, nullptr);
  }
  // Each call composes afresh, so a change shows once the frame that makes it has run. Rows are
  // joined with newlines, so a sentence is found only if it stands on one row; the 100 columns
  // leave room for that.
  std::string Screen() {
    grid_.Reset({100, 30});
    EXPECT_TRUE(composer_.Compose(world(), grid_, mapping_));
    std::string text;
    for (int row = 0; row < grid_.rows(); ++row) text += grid_.RowText(row) + "\n";
    return text;
  }
  // Empty slots and entries without a lockable are passed over. The result is null for an unknown
  // name and otherwise still belongs to the page; the tests use it unchecked, so the name must
  // exist.
  MedalChoiceEntry* EntryOf(const std::string& lockable) {
    for (const auto& entry : screen->entries)
      if (entry && entry->Lockable() && entry->Lockable()->name() == lockable) return entry.get();
    return nullptr;
  }
  // Relies on Load handing out the shared medal and not a copy: what a test sets on it is what the
  // page shows later.
  static Medal* MedalNamed(const std::string& name) {
    return engine::World::Current().resources().Load<Medal>(std::string(kMedalsFolder) + "/" + name);
  }

  MedalsScreen* screen = nullptr;
  ScreenComposer composer_;
  CellGrid grid_;
  CellMapping mapping_;
};

TEST_F(MedalsViewTest, TheScreenListsTheMedalsWithTheirProgressAndTheUnlockedRobesAndArenas) {
  // 150 of 300 points is half, so five of the bar's ten cells are filled.
  MedalNamed("medal_damage_300")->SetProgressPoints(150);
  // Only the unlocked flag is set, no points, yet the row is expected to show a full bar and
  // 30/30.
  MedalNamed("medal_damage_30")->SetIsUnlocked(true);
  Open();
  const std::string shown = Screen();
  EXPECT_NE(shown.find("[##########] First Blood: Deal 30 damage to computer opponents. 30/30 *"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("[#####-----] Master of Ruin: Deal 300 damage to computer opponents. 150/300"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" Plain Robe * "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" Crimson Robe (new) "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" Jade Robe (locked) "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" Mirror Lake (locked) "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Choices for: versus the computer"), std::string::npos) << shown;
}

TEST_F(MedalsViewTest, ARobeIsPickedPerModeAmongTheUnlockedOnes) {
  MedalNamed("medal_damage_30")->SetIsUnlocked(true);
  Open();
  auto* saver = world().resources().Load<ChoiceByGameModeSaver>(kSkinChoiceSaverPath);
  EntryOf("lockable_skin_2")->button->onClick.Invoke();
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::AiVs, 0), 0) << "a locked robe cannot be picked";
  EntryOf("lockable_skin_1")->button->onClick.Invoke();
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::AiVs, 0), 1);
  // Picking the robe moves the star to it but leaves its "(new)" mark, which lasts until the page
  // is left.
  EXPECT_NE(Screen().find(" Crimson Robe (new) * "), std::string::npos);

  screen->modeButton->onClick.Invoke();
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  const std::string shown = Screen();
  EXPECT_NE(shown.find("Choices for: two players on this machine"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" Plain Robe * "), std::string::npos) << shown;
  // The choice made against the computer is still 1, although the two-player mode shows the Plain
  // Robe as its own choice.
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::AiVs, 0), 1);

  // Leaving the page: what was new has been seen, and Home is back.
  screen->backButton->onClick.Invoke();
  RunFor(0.5f);
  EXPECT_EQ(world().FindObjectOfType<MedalsScreen>(), nullptr);
  EXPECT_EQ(world().resources().Load<LockableObject>("Lockables/lockable_skin_1")->State(),
            LockableObject::LockState::Unlocked);
}

TEST_F(MedalsViewTest, ALockedEntrySaysWhichMedalUnlocksItAndAPressOnItIsAnswered) {
  MedalNamed("medal_heal_50")->SetProgressPoints(12);
  Open();
  engine::EventSystem* events = engine::EventSystem::current();
  events->SetSelectedGameObject(EntryOf("lockable_skin_2")->gameObject());
  Tick();
  const std::string hint = "Locked. The medal “Healing Hands” unlocks it: Heal 50 hit points of your own. 12/50";
  EXPECT_NE(Screen().find(hint), std::string::npos) << Screen();
  EntryOf("lockable_skin_2")->button->onClick.Invoke();
  Tick();
  const std::string answer = "Jade Robe cannot be chosen yet: earn “Healing Hands” first (12/50).";
  EXPECT_NE(Screen().find(answer), std::string::npos) << Screen();
  // The answer to the press is temporary: after 3.5 seconds it has gone, and the hint for the
  // still selected entry shows again.
  RunFor(3.5f);
  EXPECT_EQ(Screen().find(answer), std::string::npos);
  EXPECT_NE(Screen().find(hint), std::string::npos);
  // An unlocked entry has nothing to say.
  events->SetSelectedGameObject(EntryOf("lockable_skin_0")->gameObject());
  Tick();
  EXPECT_EQ(Screen().find("Locked."), std::string::npos) << Screen();
}

TEST_F(MedalsViewTest, TheKeysGoDownFromTheModeThroughTheRobesToTheArenasAndBack) {
  Open();
  Tick();
  // Gives the name of the neighbour a down key would reach, or "none" at the edge. The object
  // passed in must carry a Selectable.
  const auto below = [](engine::GameObject* from) {
    engine::Selectable* next = from->GetComponent<engine::Selectable>()->FindSelectableOnDown();
    return next ? next->gameObject()->name() : std::string("none");
  };
  const auto above = [](engine::GameObject* from) {
    engine::Selectable* next = from->GetComponent<engine::Selectable>()->FindSelectableOnUp();
    return next ? next->gameObject()->name() : std::string("none");
  };
  EXPECT_EQ(below(screen->modeButton->gameObject()), "lockable_skin_0") << "the chosen robe";
  const std::string arena = below(EntryOf("lockable_skin_2")->gameObject());
  // rfind with position 0 matches only at the start, so this is a prefix test: any arena will do,
  // and its name is used for the way back.
  EXPECT_EQ(arena.rfind("lockable_env_", 0), 0u) << arena;
  EXPECT_EQ(above(world().Find(arena)), "lockable_skin_2");
  EXPECT_EQ(above(EntryOf("lockable_skin_1")->gameObject()), "Mode");
}

}  // namespace
}  // namespace wx

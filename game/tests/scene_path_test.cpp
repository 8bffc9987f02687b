/*
 * Drives the started game by clicking buttons and pressing keys, then checks the active scene, the
 * journal of events, the selected entry and the shown texts. The fixture installs the game and
 * starts journalling scene loads in its constructor; Start loads the start scene and then hooks
 * the cover's two events. Tests move time on themselves with Tick and RunFor, so a wait usually
 * stands between an action and the checks on its result. Objects are found by name, which ties the
 * tests to the names the scenes give them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "game/tests/game_start.h"
#include "input/method/input_method_detector.h"
#include "localization/localization.h"
#include "rules/spells/spell_setting.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {
namespace scene_path_test {

using State = TransitionManager::StateTypes;

// The game as it starts, with a journal of every scene that loads and of the cover's moves.
class ScenePathTest : public engine::testing::EngineTest {
 protected:
  ScenePathTest() {
    InstallGame(world());
    // Subscribed before a scene is loaded, so the first load is journalled too, as well as loads
    // in a test that does not call Start.
    world().scenes().sceneLoaded.Add(
        [this](engine::Scene scene, engine::LoadSceneMode) { journal.push_back("load " + scene.name()); });
  }
  void Start() {
    ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
    // The cover is fetched after the load and used without a null check, so it has to exist by the
    // time LoadScene returns. Its events are journalled from here on; loads were already being
    // recorded.
    GlobalScreenTransition* cover = GlobalScreenTransition::Instance();
    cover->TransitionInCompleted.Add([this](auto*, bool, State) { journal.push_back("covered"); });
    cover->TransitionOutCompleted.Add([this](auto*, bool, State) { journal.push_back("uncovered"); });
  }
  std::string Active() { return world().scenes().GetActiveScene().name(); }
  // Invokes the click event directly, so neither pointer nor selection takes part. The ASSERT
  // leaves only this helper: the calling test carries on after a missing button.
  void Press(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }

  // A missing event system and an empty selection both read as "(none)", so a comparison fails
  // with a message instead of a crash.
  std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    return selected ? selected->name() : "(none)";
  }
  // The text shown on the object or the first text below it.
  std::string Label(const std::string& name) {
    // A missing object or text comes back as a bracketed phrase that names it, so a failed
    // comparison says what was lacking. The phrase is not empty: compare with the expected text
    // rather than test for emptiness.
    engine::GameObject* object = world().Find(name);
    if (!object) return "(no " + name + ")";
    auto* text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text() : "(no text on " + name + ")";
  }

  std::vector<std::string> journal;
};

TEST_F(ScenePathTest, StartsInInitializationThenGoesHomeBehindTheCover) {
  Start();
  RunFor(3);
  EXPECT_EQ(Active(), "Home");
  // The order is the point: Home loads between "covered" and "uncovered", so the change of scene
  // happens while the cover is closed.
  EXPECT_EQ(journal, (std::vector<std::string>{"load Initialization", "covered", "load Home", "uncovered"}));
  EXPECT_TRUE(GlobalScreenTransition::Instance()->IsStateOut());
  ASSERT_NE(InputMethodDetector::Instance(), nullptr) << "the start-up's services outlive its scene";
}

TEST_F(ScenePathTest, VersusTheComputerSetsTheModeAndReachesTheDuelThroughThePreloaderAndItsResultGoesHome) {
  Start();
  RunFor(3);
  // Drops the four entries of the start, leaving only the way to the duel.
  journal.clear();
  Press("Versus Computer");
  RunFor(4);
  EXPECT_EQ(GameContext::GameMode(), GameMode::AiVs);
  EXPECT_EQ(Active(), kDuelScene);
  // Two full rounds of the cover: one into the preloader, one from there into the duel.
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Game Preloader", "uncovered", "covered", "load Duel",
                                               "uncovered"}));
  VsGameRoundController* rounds = GameController::RoundController();
  ASSERT_NE(rounds, nullptr);

  journal.clear();
  // Checked before the kill, so this covers the start and the way into the duel, not the result or
  // the way home.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  // Killing the creature at index 1 brings the duel to its result without playing it out; the ten
  // seconds that follow give the result time to appear and select its button.
  rounds->CreatureSequence()[1]->Stats()->Kill();
  RunFor(10);
  EXPECT_EQ(Active(), kDuelScene) << "the result stays until it is done with";
  EXPECT_EQ(Selected(), "Continue");
  Press("Continue");
  RunFor(2);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Home", "uncovered"}));
}

TEST_F(ScenePathTest, TwoPlayersSetsTheLocalModeAndReachesTheDuelWhichCanBeLeftForHome) {
  Start();
  RunFor(3);
  Press("Two Players");
  RunFor(4);
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  EXPECT_EQ(Active(), kDuelScene);
  // Cleared on arrival, so the check below sees only the way home. Here the duel is left while
  // still running, with no result shown first.
  journal.clear();
  Press("Leave");
  RunFor(2);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Home", "uncovered"}));
}

TEST_F(ScenePathTest, StartingInAnotherSceneAddsInitializationThatStaysThere) {
  // Start is not called, so the cover is not hooked and the journal can hold only loads.
  // Initialization loads second while the duel stays active, which shows that it joins the duel's
  // scene instead of replacing it.
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(3);
  EXPECT_EQ(Active(), kDuelScene);
  EXPECT_EQ(journal, (std::vector<std::string>{"load Duel", "load Initialization"}));
}

// What the home menu shows, as its texts read now.
TEST_F(ScenePathTest, HomeSpeaksTheChosenLanguage) {
  Start();
  RunFor(3);
  EXPECT_EQ(Label("Versus Computer"), "Versus the computer");
  Press("Language");
  // No Tick runs between the presses and the checks in this test, so a change of language or page
  // has to reach the labels within the click itself.
  Press("Chinese");
  EXPECT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::Chinese);
  EXPECT_EQ(Label("Back"), "返回");
  Press("Back");
  EXPECT_EQ(Label("Versus Computer"), "对战电脑");
  EXPECT_EQ(Label("Title"), "五行对决");
  // Press looks up object names, not shown texts, so the English names still work while the menu
  // reads in Chinese.
  Press("Language");
  Press("English");
  Press("Back");
  EXPECT_EQ(Label("Two Players"), "Two players on this machine");
}

TEST_F(ScenePathTest, HomesKeysMoveThroughTheMenuAndTheRulesOpenInItsPlace) {
  Start();
  RunFor(3);
  EXPECT_EQ(Selected(), "Versus Computer");
  world().input().PressKey(engine::KeyCode::DownArrow);
  Tick();
  // The release gets a frame of its own, so the key counts as one finished press and the selection
  // moves by one entry.
  world().input().ReleaseKey(engine::KeyCode::DownArrow);
  Tick();
  EXPECT_EQ(Selected(), "Two Players");
  Press("Rules");
  RunFor(0.5f);
  EXPECT_EQ(Selected(), "Close");
  // Taken while the rules are shown: Find gives null for a hidden object, as the check on "Menu"
  // below relies on, so the pointer could not be fetched after closing.
  engine::GameObject* rules = world().Find("Rules");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(world().Find("Menu"), nullptr) << "the menu is hidden behind the rules";
  // Only the first 24 characters are compared, ending inside a word, so the rest of the sentence
  // can change without breaking the test.
  EXPECT_EQ(Label("Goal").substr(0, 24), "Bring your opponent's hi");
  Press("Close");
  RunFor(0.5f);
  EXPECT_NE(world().Find("Menu"), nullptr);
  EXPECT_EQ(Selected(), "Rules") << "back on the entry that led to the rules";
  EXPECT_FALSE(rules->activeInHierarchy());
}

// Home and the rules are pages of one menu tree: the rules' page hides Home while shown, and
// cancelling (Escape) goes back a page; on Home itself it changes nothing.
TEST_F(ScenePathTest, HomeAndTheRulesArePagesOfAMenuTreeAndEscapeGoesBack) {
  Start();
  RunFor(3);
  // Fetched while Home is shown. Once the rules cover it, Find("Menu") gives null, but this
  // pointer still lets the test ask whether the page is active.
  auto* home = world().Find("Menu")->GetComponent<TreeTransitionElement>();
  ASSERT_NE(home, nullptr);
  Press("Rules");
  RunFor(0.5f);
  engine::GameObject* rules = world().Find("Rules");
  ASSERT_NE(rules, nullptr);
  auto* rulesPage = rules->GetComponent<TreeTransitionElement>();
  EXPECT_EQ(rulesPage->Parent(), home);
  EXPECT_EQ(home->ActiveChild(), rulesPage);
  EXPECT_FALSE(home->Active());
  world().input().PressKey(engine::KeyCode::Escape);
  Tick();
  world().input().ReleaseKey(engine::KeyCode::Escape);
  RunFor(0.5f);
  EXPECT_FALSE(rules->activeInHierarchy());
  EXPECT_TRUE(home->Active());
  EXPECT_NE(world().Find("Menu"), nullptr);
  EXPECT_EQ(home->ActiveChild(), nullptr);
  EXPECT_EQ(Selected(), "Rules");
  // On Home there is no page to go back to.
  world().input().PressKey(engine::KeyCode::Escape);
  Tick();
  world().input().ReleaseKey(engine::KeyCode::Escape);
  RunFor(0.5f);
  EXPECT_TRUE(home->Active());
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

TEST_F(ScenePathTest, TheKeysReachEveryEntryOfHome) {
  Start();
  RunFor(3);
  struct Step {
    engine::KeyCode key;
    const char* selected;
  };
  // A path, not separate cases: each row starts from the entry the row before selected. Seven
  // steps down lead from "Versus Computer" to "Quit", and two steps up end on "Medals", so
  // reordering the menu means rewriting the rows.
  const Step steps[] = {
      {engine::KeyCode::DownArrow, "Two Players"}, {engine::KeyCode::DownArrow, "Online"},
      {engine::KeyCode::DownArrow, "Encounters"},  {engine::KeyCode::DownArrow, "Rules"},
      {engine::KeyCode::DownArrow, "Medals"},      {engine::KeyCode::DownArrow, "Language"},
      {engine::KeyCode::DownArrow, "Quit"},        {engine::KeyCode::UpArrow, "Language"},
      {engine::KeyCode::UpArrow, "Medals"},
  };
  for (const Step& step : steps) {
    world().input().PressKey(step.key);
    Tick();
    // Without the release and its frame, the repeated DownArrow rows would be one long hold
    // instead of separate presses.
    world().input().ReleaseKey(step.key);
    Tick();
    EXPECT_EQ(Selected(), step.selected);
  }
}

TEST_F(ScenePathTest, TheRulesHaveAPageForEachSpellOfTheGame) {
  Start();
  RunFor(3);
  // The first and the last of the ten spells a mage casts.
  SpellSetting* first = SpellSetting::GetBySpellType(SpellType::EarthInBarrier);
  SpellSetting* last = SpellSetting::GetBySpellType(SpellType::WoodOutThorn);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  Press("Rules");
  Press("Icon " + last->name());
  const std::string lastPage = "Page " + last->name();
  ASSERT_NE(world().Find(lastPage), nullptr);
  EXPECT_EQ(world().Find("Navigation"), nullptr);
  // Label returns the first text below the object, so the title has to come before the page's
  // other texts.
  EXPECT_EQ(Label(lastPage), last->title.ToString());
  EXPECT_EQ(Label("Description"), last->Description());
  EXPECT_FALSE(Label("Description").empty());
  Press("Next");
  EXPECT_NE(world().Find("Page " + first->name()), nullptr) << "the last page leads to the first spell's";
  Press("Contents");
  EXPECT_NE(world().Find("Navigation"), nullptr);
}

TEST_F(ScenePathTest, QuitEndsTheGame) {
  Start();
  RunFor(3);
  Press("Quit");
  // Quitting shows as a state of the world, so the test process lives on to check it.
  EXPECT_TRUE(world().isQuitting());
}

// Whether the text holds a Chinese character or punctuation mark.
bool HasChinese(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A byte from 0xE0 to 0xEF opens a three-byte UTF-8 sequence, the form of U+0800 to U+FFFF.
    // ASCII, continuation bytes and the leads of two- and four-byte sequences are skipped. The
    // bound on at + 2 keeps both later reads inside the text, so a sequence cut off at the end is
    // ignored.
    if (lead < 0xE0 || lead >= 0xF0 || at + 2 >= text.size()) continue;
    // Joins the 4 payload bits of the lead with 6 from each following byte. For 金, bytes E9 87 91,
    // that is 0x9000 + 0x1C0 + 0x11 = 0x91D1, which falls in the second range below.
    const char32_t code = (char32_t{lead & 0x0Fu} << 12) |
                          (char32_t{static_cast<unsigned char>(text[at + 1]) & 0x3Fu} << 6) |
                          (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
    // The ranges are CJK punctuation, the main block of ideographs, and the full-width and
    // half-width forms. Ideographs outside that main block are not counted.
    if ((code >= 0x3000 && code <= 0x303F) || (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF))
      return true;
  }
  return false;
}

// The rules opened from home read as they do in a duel: every page in English, the numbers'
// lines too.
TEST_F(ScenePathTest, TheRulesFromHomeReadInEnglishWithoutAChineseLine) {
  Start();
  RunFor(3);
  // The rest means nothing in another language, so the test stops here if English is not the one
  // in use.
  ASSERT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::English);
  Press("Rules");
  RunFor(0.5f);
  engine::GameObject* rules = world().Find("Rules");
  ASSERT_NE(rules, nullptr);
  // The icons' page is left at the first press: the icons are kept from before.
  std::vector<engine::Ref<engine::Button>> icons;
  for (engine::Transform* icon : world().Find("Ring")->transform()->children())
    icons.emplace_back(icon->GetComponent<engine::Button>());
  ASSERT_EQ(icons.size(), 10u);
  int pages = 0;
  for (const engine::Ref<engine::Button>& icon : icons) {
    ASSERT_TRUE(icon);
    SCOPED_TRACE(icon->gameObject()->name());
    // The first page pairs Chinese characters with English names, as in "金 Metal", so texts are
    // gathered only after an icon has led away from it. Invoking the event directly works from the
    // kept references, without returning to the contents between spells.
    icon->onClick.Invoke();
    Tick();
    std::string shown;
    for (engine::Text* text : rules->GetComponentsInChildren<engine::Text>()) shown += text->text() + "\n";
    EXPECT_FALSE(HasChinese(shown)) << shown;
    // An empty page would pass the check for Chinese. Counting pages that mention rounds or HP
    // proves that descriptions were really among the texts read.
    if (shown.find(" rounds") != std::string::npos || shown.find(" HP") != std::string::npos) ++pages;
  }
  EXPECT_GT(pages, 0) << "the pages show the spells' descriptions";
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

// The rules' first page pairs each element with its two spells, under the headings that say
// which row casts on oneself and which at the opponent.
TEST_F(ScenePathTest, TheRulesPairEachElementWithTheSpellsOfItsTwoRows) {
  Start();
  RunFor(3);
  Press("Rules");
  Tick();
  // Uses EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns a
  // position. A missing object is reported and yields a default vector.
  const auto centre = [&](const std::string& name) {
    engine::GameObject* object = world().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->transform()->position() : engine::Vector3{};
  };
  EXPECT_EQ(Label("In Row"), "Back row: on yourself");
  EXPECT_EQ(Label("Out Row"), "Front row: at the opponent");
  struct Case {
    const char* element;
    const char* title;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"metal", "金 Metal", "metal_in_shield", "metal_out_sword"},
      {"wood", "木 Wood", "wood_in_tree", "wood_out_thorn"},
      {"water", "水 Water", "water_in_rain", "water_out_wave"},
      {"fire", "火 Fire", "fire_in_haste", "fire_out_flame"},
      {"earth", "土 Earth", "earth_in_barrier", "earth_out_sandstorm"},
  };
  // Starts at the heading's height and drops to each element's line in turn. As y grows upwards,
  // the strict comparison demands that every line lie below the one before, so the order of the
  // cases is the order on screen.
  float above = centre("In Row").y;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string element = std::string("Element ") + c.element;
    EXPECT_EQ(Label(element), c.title);
    const engine::Vector3 name = centre(element), in = centre(std::string("Icon ") + c.in),
                          out = centre(std::string("Icon ") + c.out);
    EXPECT_LT(name.y, above) << "one element a line, below the headings";
    EXPECT_FLOAT_EQ(in.y, name.y);
    EXPECT_FLOAT_EQ(out.y, name.y);
    EXPECT_LT(name.x, in.x);
    // Each icon must stand exactly under its heading, which is what tells the player on whom the
    // spell is cast.
    EXPECT_FLOAT_EQ(in.x, centre("In Row").x);
    EXPECT_FLOAT_EQ(out.x, centre("Out Row").x);
    above = name.y;
  }
  // The table keeps still while the pages are turned.
  const engine::Vector3 wave = centre("Icon water_out_wave");
  world().Find("Icon water_out_wave")->GetComponent<engine::Button>()->onClick.Invoke();
  RunFor(1);
  Press("Contents");
  RunFor(1);
  // Compares the whole position after a second on the page and another back on the contents, so
  // even a small shift of the table fails.
  EXPECT_EQ(centre("Icon water_out_wave"), wave);
}

}  // namespace scene_path_test
}  // namespace wx

/*
 * Plays the whole game in the fixture's world, from the start scene through Home to the story map,
 * the duels and an encounter, and checks what is shown, won and recorded on the way. The tests
 * steer it by object names: they run frames until a scene or an object is there, invoke a button's
 * click, and read the world again. A duel is fought only as far as its setup and then decided by
 * killing one side, and the result's texts are kept in the fixture for the test to compare.
 * Levels, stamps and encounter records come from shared storages that the game itself writes to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/analytics.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/encounter_content.h"
#include "game/game_content.h"
#include "game/story_map_scene.h"
#include "game/story_pictures.h"
#include "game/tests/game_start.h"
#include "progression/cutscene_mountains_animator.h"
#include "progression/encounter_save_data.h"
#include "progression/stamp_storage.h"
#include "progression/story_game_level_storage.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace story_path_test {

// The game from its start, played along the story.
class StoryPathTest : public engine::testing::EngineTest {
 protected:
  // The game is installed before a test loads its first scene, so each test starts by loading
  // kStartScene itself.
  StoryPathTest() { InstallGame(world()); }
  std::string Active() { return world().scenes().GetActiveScene().name(); }
  // Frames of a tenth of a second until the condition holds; false after that many seconds of game
  // time.
  bool RunUntil(const std::function<bool()>& condition, int seconds = 60) {
    // The condition is asked before each frame, so one that already holds costs no game time. The
    // default of 60 seconds is 600 frames, and the check after the loop covers what the last frame
    // brought.
    for (int frame = 0; frame < seconds * 10; ++frame) {
      if (condition()) return true;
      Tick(0.1f);
    }
    return condition();
  }
  // Only the active scene's name is compared, so this returns at once if the game is already
  // there. It cannot tell a scene that starts over from one that never ended.
  bool ReachScene(const std::string& name) {
    return RunUntil([&] { return Active() == name; });
  }
  // From the start to the story's first scene after the preloader.
  void StartStory() {
    // A failed ASSERT leaves this helper and not the test that called it, so the tests assert
    // again on the scene they expect next.
    ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
    ASSERT_TRUE(ReachScene("Home"));
    RunFor(1);
    Press("Story");
  }
  // Invokes the click directly, with no pointer and no check that the button is visible, so a test
  // waits for Shown first where the button comes late. The Button must sit on the named object
  // itself.
  void Press(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // An object that exists under an inactive parent counts as not shown, the same as a missing one.
  bool Shown(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    return object && object->activeInHierarchy();
  }
  // In the duel, once it has been set up: the opponent.
  Creature* Opponent() {
    // Null until both creatures are in the sequence, the player at 0 and the opponent at 1. It is
    // looked up anew on each call, so it follows the game into the next duel, where a kept pointer
    // would not.
    VsGameRoundController* rounds = GameController::RoundController();
    return rounds && rounds->CreatureSequence().size() == 2 ? rounds->CreatureSequence()[1].get() : nullptr;
  }
  // Takes the first creature without checking the count, so call it once Opponent() has been
  // found.
  Creature* Player() {
    VsGameRoundController* rounds = GameController::RoundController();
    return rounds ? rounds->CreatureSequence()[0].get() : nullptr;
  }
  // Ends the duel with that side's death, and goes on with the result's button, whose text and
  // the result's reward line are kept.
  void EndDuel(bool won) {
    // Waits for the stats as well as the creature, since the kill below goes through them.
    ASSERT_TRUE(RunUntil([&] { return Opponent() && Opponent()->Stats() && Shown("Leave"); }));
    RunFor(1);
    (won ? Opponent() : Player())->Stats()->Kill();
    ASSERT_TRUE(RunUntil([&] { return Shown("Continue"); }));
    EXPECT_FALSE(Shown("Hint")) << "the result stands where the level's hint was";
    // Both texts are read before the press, which moves the game on from the result.
    resultButton = TextOf("Continue");
    resultReward = Shown("Reward") ? TextOf("Reward") : "(no reward line)";
    Press("Continue");
  }
  // The text may sit on a child, as a button's label does. A missing one gives its name, such as
  // "(no Caption)", so a failed comparison says what was not found.
  std::string TextOf(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "(no " + name + ")";
  }
  // The asset names of the won stamps, in the order they are stored. A stamp whose storage is not
  // found is left out.
  std::vector<std::string> StampsWon() {
    std::vector<std::string> names;
    auto* won = world().resources().Load<StampStorage>(kWonStampsPath);
    for (const Stamp& stamp : won->Stamps())
      if (StampAssetStorage* storage = StampAssetStorage::GetById(stamp.storageId))
        names.push_back(storage->GetStampAsset(stamp)->name());
    return names;
  }
  std::string resultButton;
  std::string resultReward;
  // An empty string means the hint object is still there with its text cleared; a missing object
  // reads "(no hint)".
  std::string HintShown() {
    engine::GameObject* hint = world().Find("Hint");
    return hint ? hint->GetComponent<engine::Text>()->text() : "(no hint)";
  }
  StoryGameLevelStorage& Storage() { return *StoryGameLevelStorage::Instance(); }
};

TEST_F(StoryPathTest, TheStoryOpensOnTheMapThenPlaysLevelAfterLevelWithTheClimbBetween) {
  StartStory();
  ASSERT_TRUE(ReachScene("CS Mountains"));
  EXPECT_EQ(GameContext::GameMode(), GameMode::Story);
  // The first mountain is revealed, and then the opening's page is read.
  ASSERT_TRUE(RunUntil([&] { return Shown("Page"); }));
  EXPECT_TRUE(Shown("marker_level_00"));
  EXPECT_FALSE(Shown("marker_level_01"));
  // Drawn: both mountains with their paths (the upper one in its clouds), the climber, and the
  // page's picture over its caption.
  std::vector<std::string> drawn;
  // Names are joined with the parent's, as several shapes are called "Drawing". A shape with an
  // empty mesh is not counted, so being active alone is not enough.
  for (FlatShape* shape : world().FindObjectsOfType<FlatShape>())
    if (shape->gameObject()->activeInHierarchy() && !shape->GetMesh().indices.empty())
      drawn.push_back(shape->transform()->parent()->gameObject()->name() + "/" + shape->gameObject()->name());
  EXPECT_THAT(drawn, ::testing::IsSupersetOf({"mountain_0/Drawing", "mountain_1/Cloud Drawing", "Picture/Drawing"}));
  EXPECT_THAT(drawn, ::testing::Not(::testing::Contains("mountain_0/Cloud Drawing")));
  EXPECT_EQ(TextOf("Caption"), "A young mage at the foot of Mount Tai, at dawn");
  const auto* player = world().FindObjectOfType<CsMountainsAnimator>()->playerTransition.get();
  ASSERT_NE(player, nullptr);
  const engine::Transform* climber = player->transform()->Find("Climber");
  ASSERT_NE(climber, nullptr);
  EXPECT_FALSE(climber->gameObject()->GetComponent<FlatShape>()->GetMesh().indices.empty());
  Press("Continue");
  ASSERT_TRUE(ReachScene(kDuelScene));
  ASSERT_TRUE(RunUntil([&] { return Opponent() != nullptr; }));
  // The opponent's health tells the levels apart here: 10 in the first, 16 in the second.
  EXPECT_EQ(Opponent()->Stats()->hpTotal, 10);
  EXPECT_EQ(HintShown(), "Select the three front-row fire tiles in turn, then confirm: they cast Flame.");
  // The hint goes once the player has done what it asks.
  auto cast = std::make_shared<CreatureOperation>();
  // No tile is played: a finished cast is built by hand and reported through the player's
  // detector, so the hint is checked against the report alone.
  cast->operationType = CreatureOperation::OperationType::SpellCast;
  cast->spellCastInfo =
      std::make_shared<SpellCastInfo>(Player(), Opponent(), SpellSetting::GetBySpellType(SpellType::FireOutFlame), 0);
  Player()->OperationDetector()->OperationFinished(Player()->OperationDetector(), cast);
  EXPECT_EQ(HintShown(), "");
  // The first level's fires wait at the start of the player's front row.
  const auto& tiles = Player()->ElementsBoard()->buttons;
  // Buttons 7, 8 and 9 are the three tiles the hint speaks of.
  for (std::size_t i = 7; i < 10; ++i) EXPECT_EQ(tiles[i]->ElementType(), ElementType::Fire);

  EndDuel(true);
  // The level's stamp is won, and the button goes on to the map, where the next level opens.
  EXPECT_EQ(resultButton, "On to the map");
  EXPECT_EQ(resultReward, "Stamp won: 火 “A spark sets the plain alight”");
  EXPECT_EQ(StampsWon(), std::vector<std::string>{"fire_seal"});
  ASSERT_TRUE(ReachScene("CS Mountains"));
  Tick();
  // The win is counted on the level just played, while the current level has already moved on.
  EXPECT_EQ(Storage().CurrentLevel()->name(), "level_01");
  EXPECT_EQ(Storage().FindLevelByName("level_00")->WinTimes(), 1);
  auto* map = world().FindObjectOfType<CsMountainsAnimator>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->mountainIndex, 0);
  // Both indexes start at zero, so 0 and 1 are the second marker on the first mountain.
  EXPECT_EQ(map->levelIndex, 1);
  EXPECT_FALSE(Shown("Page"));
  // This level has no page to read, so nothing is pressed and the map goes on to the duel by
  // itself.
  ASSERT_TRUE(ReachScene(kDuelScene));
  ASSERT_TRUE(RunUntil([&] { return Opponent() != nullptr; }));
  EXPECT_EQ(Opponent()->Stats()->hpTotal, 16);
}

TEST_F(StoryPathTest, ALostLevelIsPlayedAgain) {
  StartStory();
  ASSERT_TRUE(RunUntil([&] { return Shown("Page"); }));
  Press("Continue");
  ASSERT_TRUE(ReachScene(kDuelScene));
  EndDuel(false);
  EXPECT_EQ(resultButton, "Try again");
  EXPECT_EQ(resultReward, "(no reward line)");
  EXPECT_TRUE(StampsWon().empty());
  // The retry stays in the same scene, so ReachScene would prove nothing. Two seconds pass to show
  // that the game does not leave for the map.
  RunFor(2);
  EXPECT_EQ(Active(), kDuelScene);
  // Ten is this opponent's full health, so the level stands ready to be played again.
  ASSERT_TRUE(RunUntil([&] { return Opponent() && Opponent()->Stats() && Opponent()->Stats()->HpCurrent() == 10; }));
  EXPECT_EQ(Storage().CurrentLevel()->name(), "level_00");
  EXPECT_EQ(Storage().CurrentLevel()->LoseTimes(), 1);
}

TEST_F(StoryPathTest, TheLastLevelWonShowsTheEndingOnTheSummitAndGoesHome) {
  ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
  ASSERT_TRUE(ReachScene("Home"));
  // The level is chosen between reaching Home and pressing Story, which opens the current level.
  // StartStory does both in one go, so it is not used here.
  Storage().SetCurrentLevelByName("level_04");
  Press("Story");
  // The last level opens with no cut-scene: straight to its duel.
  ASSERT_TRUE(ReachScene(kDuelScene));
  EndDuel(true);
  EXPECT_EQ(resultButton, "On to the map");
  // Only the level played gives its stamp; the four skipped by the jump give none.
  EXPECT_EQ(StampsWon(), std::vector<std::string>{"crane_seal"});
  ASSERT_TRUE(ReachScene("CS Mountains"));
  Tick();
  EXPECT_FALSE(CsMountainsAnimator::cutsceneToPlay());
  ASSERT_TRUE(RunUntil([&] { return Shown("Page"); }));
  Press("Continue");
  ASSERT_TRUE(ReachScene("Home"));
  EXPECT_EQ(Storage().FinishGameProgress(), 1);
}

TEST_F(StoryPathTest, TheFourthLevelIsWonByHoldingOutForThreeRounds) {
  ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
  ASSERT_TRUE(ReachScene("Home"));
  Storage().SetCurrentLevelByName("level_03");
  Press("Story");
  ASSERT_TRUE(ReachScene("CS Mountains"));
  ASSERT_TRUE(ReachScene(kDuelScene));
  ASSERT_TRUE(RunUntil([&] { return Opponent() && Opponent()->Stats(); }));
  EXPECT_EQ(Opponent()->Stats()->hpTotal, 36);
  EXPECT_EQ(Player()->Stats()->hpTotal, 40);
  // The player lets every round pass, unharmed, while the opponent plays its own.
  Player()->Stats()->SetInvincible(true);
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition also plays the player's part: asked before every frame, it passes the
        // round whenever it is the player's and no change of round is under way. It ends on the
        // player's death too, so a lost duel fails right after instead of running out the 180
        // seconds.
        VsGameRoundController* rounds = GameController::RoundController();
        if (rounds && rounds->CurrentCreature() == Player() && !rounds->IsChangingRound()) Player()->SkipRound();
        return Shown("Continue") || Player()->Stats()->Dead();
      },
      180));
  ASSERT_FALSE(Player()->Stats()->Dead());
  // Three rounds held out leave the counter at four or beyond.
  EXPECT_GE(GameController::RoundController()->roundNumber->Value(), 4);
  // The player only skipped, so this death comes from the level's own rule for winning.
  EXPECT_TRUE(Opponent()->Stats()->Dead());
  EXPECT_EQ(Storage().FindLevelByName("level_03")->WinTimes(), 1);
  EXPECT_EQ(Storage().CurrentLevel()->name(), "level_04");
}

TEST_F(StoryPathTest, AnEncounterReportsTheReputationItWasPlayedAt) {
  // Collection is on before the first scene loads, so the count of one below covers the whole run.
  engine::Analytics::Current().StartDataCollection();
  ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
  ASSERT_TRUE(ReachScene("Home"));
  EncountersSaveData* records = EncountersSaveData::Instance();
  records->SetReputation(4);
  Press("Encounters");
  RunFor(1);
  Press("Play");
  ASSERT_TRUE(ReachScene(kDuelScene));
  EndDuel(true);
  const std::vector<engine::AnalyticsEvent>& sent = engine::Analytics::Current().Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The encounter is played at 4 and the win raises the reputation to 5, so a report made after
  // the raise would read "encounter 5".
  EXPECT_EQ(sent[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"levelName", "encounter 4"}}));
  EXPECT_FALSE(logs().Has(engine::LogType::Warning, "encounterReputation is null."));
  // The result counted after the report.
  ASSERT_EQ(records->EncounterSaveDatas()->datas.size(), 1u);
  EXPECT_EQ(records->Reputation(), 5);
}

}  // namespace story_path_test
}  // namespace wx

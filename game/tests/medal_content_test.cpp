/*
 * Checks the game's medals, the skins and arenas locked behind them, and the counting of a win,
 * against the registered content. The fixture registers that content before each test body, and
 * the lookups by path rely on it. Progress arrives in two ways: one test adds points to a medal
 * directly, another loads the duel scene and kills a creature. Both read the outcome without
 * running a frame, so unlocking and counting have to happen within the call itself.
 */
#include "game/medal_content.h"

#include <gtest/gtest.h>

#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/env_settings.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "presentation/creature_skin.h"
#include "progression/lockable_object_list.h"

namespace wx {
namespace {

using Language = LocalizationLanguageTypes;

class MedalContentTest : public engine::testing::EngineTest {
 protected:
  MedalContentTest() { RegisterGameContent(world()); }
};

TEST_F(MedalContentTest, SixMedalsAreTitledAndExplainedInBothLanguages) {
  const std::vector<Medal*> medals = GameMedals();
  ASSERT_EQ(medals.size(), 6u);
  for (Medal* medal : medals) {
    for (const LocalizedText* text : {&medal->title, &medal->detail}) {
      EXPECT_FALSE(text->ToString(Language::English).empty()) << medal->name();
      EXPECT_NE(text->ToString(Language::English), text->ToString(Language::Chinese)) << medal->name();
    }
    EXPECT_FALSE(medal->IsUnlocked()) << medal->name();
  }
  EXPECT_EQ(medals[0]->title.ToString(Language::English), "First Blood");
  EXPECT_EQ(medals[0]->detail.ToString(Language::Chinese), "对电脑对手造成共30点伤害。");
}

TEST_F(MedalContentTest, RobesAndArenasWaitForTheirMedalsAndAnnounceThem) {
  auto* skins = world().resources().Load<LockableObjectList>(kLockableSkinListPath);
  ASSERT_NE(skins, nullptr);
  // Stops the test on a shorter list, which the indexing below would overrun.
  ASSERT_EQ(skins->lockableObjects.size(), 4u);
  EXPECT_TRUE(skins->lockableObjects[0]->IsUnlocked()) << "the plain robe is worn from the start";
  LockableObject* crimson = skins->lockableObjects[1].get();
  EXPECT_EQ(dynamic_cast<CreatureSkin*>(crimson->lockedObject.get())->title.ToString(Language::English),
            "Crimson Robe");
  int unlocked = 0;
  // Subscribed before the points are added, because the event fires during that call.
  crimson->Unlocked.Add([&](LockableObject*) { ++unlocked; });
  crimson->lockMedal->ChangeProgressPointsBy(30);
  EXPECT_EQ(crimson->State(), LockableObject::LockState::NewlyUnlocked);
  EXPECT_EQ(unlocked, 1);

  auto* arena = world().resources().Load<LockableObject>("Lockables/lockable_env_SkillInverse");
  ASSERT_NE(arena, nullptr);
  // Still locked after crimson's medal has gained its 30 points: this arena waits on
  // medal_power_6.
  EXPECT_EQ(arena->State(), LockableObject::LockState::Locked);
  EXPECT_EQ(arena->Lock()->name(), "medal_power_6");
}

TEST_F(MedalContentTest, BeatingTheComputerInADuelCountsAWin) {
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  VsGameRoundController* rounds = GameController::RoundController();
  ASSERT_NE(rounds, nullptr);
  Medal* wins = world().resources().Load<Medal>("Medals/medal_wins_3");
  // The death of the sequence's second creature counts as the player's win.
  rounds->CreatureSequence()[1]->Stats()->Kill();
  EXPECT_EQ(wins->ProgressPoints(), 1);
}

}  // namespace
}  // namespace wx

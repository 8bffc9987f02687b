// The medals of a duel played out headless.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/headless_match.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/testing/fixture.h"
#include "game/medal_content.h"
#include "progression/medal_unlock_hint_ui.h"

namespace wx {
namespace {

using MedalMatchTest = engine::testing::EngineTest;

TEST_F(MedalMatchTest, ThePlayedDamageIsCountedAndTheUnlockItBringsIsAnnouncedOnceThenAtTheEnd) {
  std::string error;
  ASSERT_TRUE(SetUpComputerMatch(world(), 3, error)) << error;
  // What each side was healed, beside what the match's result shows of its hit points.
  std::map<const CreatureStats*, int> healed;
  for (const engine::Ref<Creature>& creature : VsGameRoundController::Instance()->CreatureSequence())
    creature->Stats()->Healed.Add([&healed](CreatureStats* stats, int amount, CreatureStats::EffectPtr,
                                            CreatureStats::ReasonPtr) { healed[stats] += amount; });
  const MatchOutcome outcome = PlayOutMatch(world(), nullptr);
  ASSERT_TRUE(outcome.finished);

  int damage = 0;
  for (const engine::Ref<Creature>& creature : VsGameRoundController::Instance()->CreatureSequence()) {
    const CreatureStats* stats = creature->Stats();
    damage += stats->hpTotal - stats->HpCurrent() + healed[stats];
  }
  int lost = 0;
  for (const MatchSide& side : outcome.sides) lost += side.hpTotal - side.hpCurrent;
  EXPECT_GE(damage, lost);
  Medal* counted = world().resources().Load<Medal>("Medals/medal_damage_300");
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->ProgressPoints(), damage);

  // The first medal of damage unlocked the crimson robe during the match, and it was hinted once.
  EXPECT_TRUE(world().resources().Load<Medal>("Medals/medal_damage_30")->IsUnlocked());
  auto* hints = world().FindObjectOfType<MedalLockableObjectsUnlockHintUi>();
  ASSERT_NE(hints, nullptr);
  auto* display = dynamic_cast<MedalUnlockHintDisplay*>(hints->instantHintUi.displayCommand.get());
  ASSERT_NE(display, nullptr);
  ASSERT_EQ(display->shown.size(), 1u);
  EXPECT_EQ(display->shown[0]->name(), "lockable_skin_1");
  // Shown again below the result, once the match is over; nobody on this machine won.
  Tick();
  auto* ending = dynamic_cast<MedalUnlockHintDisplay*>(hints->endingHintUi.displayCommand.get());
  ASSERT_NE(ending, nullptr);
  ASSERT_EQ(ending->shown.size(), 1u);
  EXPECT_EQ(ending->shown[0], display->shown[0]);
  EXPECT_EQ(display->shown.size(), 1u);
  EXPECT_EQ(world().resources().Load<Medal>("Medals/medal_wins_3")->ProgressPoints(), 0);
}

}  // namespace
}  // namespace wx

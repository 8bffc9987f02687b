/*
 * Checks the score a spell's rating gives for a caster: a base, plus what the caster's health and
 * effects earn, plus the same for its opponent when there is one. Health and effect scores are
 * first tried alone, then added up through a whole rating. Effect scores also write log lines, so
 * the fixture empties the log once it is set up and the tests read it back.
 */
#include "rules/spells/spell_ai.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A caster facing an opponent, both at 30 hit points; a shield setting titled "Shield".
class SpellAiTest : public engine::testing::EngineTest {
 protected:
  SpellAiTest() {
    // The link goes one way only: scoring starts from the caster, and the last test cuts it.
    caster->opponent = opponent;
    for (Creature* creature : {caster, opponent}) {
      creature->Stats()->hpTotal = 30;
      creature->Stats()->SetHpCurrent(30);
    }
    shield->type = EffectType::Shield;
    shield->title = LocalizedText("Shield");
    logs().Clear();
  }
  // The power given is what the score reads as rounds left: a shield of 4 scores 4 on the curve of
  // ShieldScore.
  void GiveShield(Creature* creature, int power) {
    creature->Effects()->ApplyEffect(
        std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, power), creature,
        std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave));
  }
  // A score that reads the shield's rounds left as they are.
  SpellAiScoreByEffect ShieldScore() {
    SpellAiScoreByEffect score;
    score.effectSetting = shield;
    score.scoreByEffectTurnsLeft = engine::AnimationCurve::Linear(0, 0, 10, 10);
    return score;
  }

  Creature* caster = Make("Caster")->AddComponent<Creature>();
  Creature* opponent = Make("Opponent")->AddComponent<Creature>();
  EffectSetting* shield = world().resources().CreateAt<EffectSetting>("Effects/shield", "shield");
};

TEST_F(SpellAiTest, ANewRatingScoresItsBaseForAnyCaster) {
  const SpellSetting spell("metal_out_sword");
  EXPECT_EQ(spell.ai.GetScore(caster), 1);
  EXPECT_EQ(spell.ai.GetScore(nullptr), 1);
  // A shield and near-death health, 2 of 30, would show up in the sum if a new rating scored
  // either of them.
  GiveShield(caster, 3);
  caster->Stats()->SetHpCurrent(2);
  // The new effect score reads the curve from (0, 0) to (1, 1): nothing at 0 rounds left.
  SpellAi rating;
  rating.casterScores.effectScores.emplace_back();
  EXPECT_EQ(rating.GetScore(caster), 1);
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

TEST_F(SpellAiTest, HealthScoresTheFirstStateThatHolds) {
  SpellAiScoreByStats stats;
  stats.hpFullScore = 1;
  stats.hpNormalScore = 2;
  stats.hpLowScore = 3;
  stats.nearDeathScore = 4;
  // Each limit is tried on both sides. 8 scores 4 only because near death is asked before low, the
  // reverse of the order among the effect score's multipliers.
  struct Case {
    int hp;
    float score;
  };
  // Of 30: near death at 8 or less (it is also low there), low below 10, lost below 30.
  for (const Case& c : {Case{30, 1}, Case{29, 2}, Case{10, 2}, Case{9, 3}, Case{8, 4}, Case{1, 4}}) {
    caster->Stats()->SetHpCurrent(c.hp);
    EXPECT_EQ(stats.GetScore(caster), c.score) << c.hp;
  }
  EXPECT_EQ(stats.GetScore(nullptr), 0);
}

TEST_F(SpellAiTest, AnEffectScoresByItsRoundsLeftWithAtMostOneHealthMultiplier) {
  SpellAiScoreByEffect score = ShieldScore();
  // Without the effect the score is 0 and nothing is logged.
  EXPECT_EQ(score.GetScore(caster), 0);
  EXPECT_THAT(logs().Lines(), IsEmpty());

  GiveShield(caster, 4);
  EXPECT_FLOAT_EQ(score.GetScore(caster), 4);
  score.hpLowScoreMultiplier = 0.5f;
  score.nearDeathScoreMultiplier = 3;
  // 9 of 30 is low, not near death.
  caster->Stats()->SetHpCurrent(9);
  EXPECT_FLOAT_EQ(score.GetScore(caster), 2);
  // 8 is near death and low as well: the low multiplier comes first.
  caster->Stats()->SetHpCurrent(8);
  EXPECT_FLOAT_EQ(score.GetScore(caster), 2);
  // Without a low multiplier the near-death one applies.
  score.hpLowScoreMultiplier = 1;
  EXPECT_FLOAT_EQ(score.GetScore(caster), 12);
  // A call logs the plain score first and adds a line only for a multiplier that applies; the low
  // one, set to 1, leaves no line in the last call.
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("Spell score by effect Shield = 4.00", "Spell score by effect Shield = 4.00",
                          "Spell score by effect Shield multiply by 0.50 for HP low, result = 2.00",
                          "Spell score by effect Shield = 4.00",
                          "Spell score by effect Shield multiply by 0.50 for HP low, result = 2.00",
                          "Spell score by effect Shield = 4.00",
                          "Spell score by effect Shield multiply by 3.00 for Near Death, result = 12.00"));
}

TEST_F(SpellAiTest, TheRatingAddsTheCastersScoresAndItsOpponentsWhenItHasOne) {
  SpellAi rating;
  rating.baseScore = 0.5f;
  rating.casterScores.statsScores.hpFullScore = 1;
  rating.opponentScores.effectScores.push_back(ShieldScore());
  rating.opponentScores.statsScores.hpNormalScore = 10;
  GiveShield(opponent, 2);
  opponent->Stats()->SetHpCurrent(20);
  // The opponent's shield of 2 earns 2, and its 20 of 30, lost but not low, earns 10: 13.5 in all.
  // Opponent scores read the opponent's own state, so it does not matter that the caster has no
  // shield.
  EXPECT_FLOAT_EQ(rating.GetScore(caster), 0.5f + 1 + 2 + 10);
  caster->opponent = nullptr;
  EXPECT_FLOAT_EQ(rating.GetScore(caster), 0.5f + 1);
}

}  // namespace
}  // namespace wx

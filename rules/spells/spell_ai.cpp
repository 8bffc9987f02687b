/*
 * Rates a spell by adding numbers: the base score, then for the caster and its opponent a score
 * per listed effect and one for health. The effect scores come from a curve over the turns left
 * and may be multiplied when health is poor.
 */
#include "rules/spells/spell_ai.h"

#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"

namespace wx {

namespace {
const CreatureStats* StatsOf(Creature* creature) { return engine::IsAlive(creature) ? creature->Stats() : nullptr; }
}  // namespace

// A missing effect, setting or living creature counts as 0 turns left, and the curve is still
// evaluated there; a curve that is not 0 at 0 can thus reward the absence of an effect.
float SpellAiScoreByEffect::GetScore(Creature* creature) const {
  int turnsLeft = 0;
  if (effectSetting && engine::IsAlive(creature))
    if (const CreatureEffectsManager* effects = creature->Effects())
      if (const auto effect = effects->GetEffectOfType(effectSetting->type)) turnsLeft = effect->TimeLeft();
  float score = scoreByEffectTurnsLeft.Evaluate(static_cast<float>(turnsLeft));
  if (score == 0) return 0;
  const std::string title = effectSetting ? effectSetting->title.ToString() : std::string("null");
  engine::Log::InfoFormat("Spell score by effect {0} = {1:0.00}", title, score);
  const CreatureStats* stats = StatsOf(creature);
  if (!stats) return score;
  // At most one multiplier applies: a score of 2 with a low multiplier of 1.5 becomes 3. A low
  // multiplier of 1 lets the near death test have its turn.
  if (stats->HpLow() && hpLowScoreMultiplier != 1) {
    score *= hpLowScoreMultiplier;
    engine::Log::InfoFormat("Spell score by effect {0} multiply by {1:0.00} for HP low, result = {2:0.00}", title,
                            hpLowScoreMultiplier, score);
  } else if (stats->NearDeath() && nearDeathScoreMultiplier != 1) {
    score *= nearDeathScoreMultiplier;
    engine::Log::InfoFormat("Spell score by effect {0} multiply by {1:0.00} for Near Death, result = {2:0.00}", title,
                            nearDeathScoreMultiplier, score);
  }
  return score;
}

float SpellAiScoreByStats::GetScore(Creature* spellCasterCreature) const {
  const CreatureStats* stats = StatsOf(spellCasterCreature);
  if (!stats) return 0;
  // Near death is tested before low, the reverse of the order used for the effect multipliers.
  if (stats->NearDeath()) return nearDeathScore;
  if (stats->HpLow()) return hpLowScore;
  if (stats->HpLost() > 0) return hpNormalScore;
  return hpFullScore;
}

float SpellAi::ScoresByCreature::GetScore(Creature* creature) const {
  float score = 0;
  for (const SpellAiScoreByEffect& effectScore : effectScores) score += effectScore.GetScore(creature);
  return score + statsScores.GetScore(creature);
}

float SpellAi::GetScore(Creature* spellCaster) const {
  float score = baseScore;
  // A missing or dead caster leaves the bare base score, without a look at the opponent.
  if (!engine::IsAlive(spellCaster)) return score;
  score += casterScores.GetScore(spellCaster);
  if (Creature* opponent = spellCaster->opponent.get()) score += opponentScores.GetScore(opponent);
  return score;
}

}  // namespace wx

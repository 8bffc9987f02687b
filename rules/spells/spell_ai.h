#pragma once
// A spell's rating block: how worthwhile the spell is for a caster as the duel stands, as a base
// score plus scores read from the effects and the health of the caster and of its opponent. A
// query on the spell's settings for whoever wants to weigh spells.
#include <vector>

#include "engine/math/curve.h"
#include "engine/object.h"

namespace wx {

class Creature;
class EffectSetting;

// The score of one effect kind on a creature, by the rounds it has left.
class SpellAiScoreByEffect {
 public:
  engine::Ref<EffectSetting> effectSetting;
  engine::AnimationCurve scoreByEffectTurnsLeft{{0, 0}, {1, 1}};
  // Applied when the creature's hit points are low, else when it is near death; 1 applies none.
  float hpLowScoreMultiplier = 1;
  float nearDeathScoreMultiplier = 1;

  // 0 when the curve gives 0 at the turns left (0 without the effect).
  float GetScore(Creature* creature) const;
};

// The score of a creature's health: the first of near death, low, lost, full that holds.
class SpellAiScoreByStats {
 public:
  float hpFullScore = 0;
  float hpNormalScore = 0;
  float hpLowScore = 0;
  float nearDeathScore = 0;

  // 0 without a creature or its stats.
  float GetScore(Creature* spellCasterCreature) const;
};

class SpellAi {
 public:
  // What one creature's state adds: its effects' scores in list order, then its health's.
  class ScoresByCreature {
   public:
    std::vector<SpellAiScoreByEffect> effectScores;
    SpellAiScoreByStats statsScores;

    float GetScore(Creature* creature) const;
  };

  float baseScore = 1;
  ScoresByCreature casterScores;
  ScoresByCreature opponentScores;

  // The base score, plus the caster's scores when there is a caster, plus the opponent's when it
  // has one.
  float GetScore(Creature* spellCaster) const;
};

}  // namespace wx

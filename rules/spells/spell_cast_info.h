#pragma once
// One cast of a spell: caster, target, spell and bonus power, with the derived power (bonus
// power + 3), number of separate casts and power per cast. Held by std::shared_ptr: the cast
// action, the effects it makes and their change reasons share it.
#include <optional>
#include <string>

#include "engine/object.h"

namespace wx {

class Creature;
class SpellSetting;

class SpellCastInfo {
 public:
  // The power of the longest run (seven tiles); displays use it as the top of their range.
  static constexpr int MaxPower = 7;

  int bonusPower = 0;
  // The cast being played, from 0; the cast action sets it before each cast.
  int currentCastCountIndex = 0;
  engine::Ref<Creature> Source;
  engine::Ref<Creature> Target;
  // Set by the target's shield check before each cast; the projectile reads it.
  bool willBeBlocked = false;
  // The damage of one hit of this cast in place of its impact script's own, when set. A thrown
  // shield hits with its defence at that moment; keeping that number in the cast leaves the shared
  // impact asset untouched, so copies of a duel played ahead never change what the real one reads.
  std::optional<int> damageOverride;

  SpellCastInfo(Creature* source, Creature* target, SpellSetting* spell, int bonusPower);

  // bonusPower + 3 (saturating). Nothing caps it at MaxPower.
  static int PowerOf(int bonusPower);

  SpellSetting* Spell() const { return spell_.get(); }
  int Power() const { return PowerOf(bonusPower); }
  // The spell's casts-by-power curve at Power, truncated; anything below 2 gives 1.
  int CastsCount() const;
  // Power / CastsCount, rounded toward zero.
  int EachCastPower() const;
  // The damage of one hit: damageOverride when set, else the impact script's single damage at
  // Power; 0 without a spell or script.
  int SingleImpactDamage() const;
  // The spell's description for this cast; the empty text without a spell.
  std::string Description() const;
  // "{title} p{power}"; "null" for the title without a spell.
  std::string ToString() const;

 private:
  engine::Ref<SpellSetting> spell_;
};

}  // namespace wx

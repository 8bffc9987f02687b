#pragma once
// One cast of a spell: caster, target, spell and bonus power, with the derived power (bonus
// power + 3) and number of casts. Held by std::shared_ptr.
#include <string>

#include "engine/object.h"

namespace wx {

class Creature;
class SpellSetting;

class SpellCastInfo {
 public:
  // The power of the longest run (seven tiles).
  static constexpr int MaxPower = 7;

  int bonusPower = 0;
  // The cast being played, from 0; the cast action sets it before each cast.
  int currentCastCountIndex = 0;
  // Set by the target's shield check before each cast.
  bool willBeBlocked = false;
  engine::Ref<Creature> Source;
  engine::Ref<Creature> Target;

  SpellCastInfo(Creature* source, Creature* target, SpellSetting* spell, int bonusPower);

  SpellSetting* Spell() const { return spell_.get(); }
  // bonusPower + 3 (saturating).
  int Power() const;
  // The spell's casts-by-power curve at Power, truncated; anything below 2 gives 1.
  int CastsCount() const;
  // "{title} p{power}"; "null" for the title without a spell.
  std::string ToString() const;

 private:
  engine::Ref<SpellSetting> spell_;
};

}  // namespace wx

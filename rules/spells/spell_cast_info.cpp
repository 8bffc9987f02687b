/*
 * Works out what a spell cast amounts to: its power from the bonus, the number of casts that power
 * is split into, and the damage of one impact. A cast without a spell still gives usable values.
 */
#include "rules/spells/spell_cast_info.h"

#include <limits>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/math/mathf.h"
#include "rules/spells/spell_impact_script.h"
#include "rules/spells/spell_setting.h"

namespace wx {

SpellCastInfo::SpellCastInfo(Creature* source, Creature* target, SpellSetting* spell, int bonusPower)
    : bonusPower(bonusPower), Source(source), Target(target), spell_(spell) {}

int SpellCastInfo::PowerOf(int bonusPower) {
  // A bonus of 2 gives power 5. The limit is tested before adding, so a huge bonus yields the
  // largest int instead of overflowing.
  return bonusPower > std::numeric_limits<int>::max() - 3 ? std::numeric_limits<int>::max() : bonusPower + 3;
}

int SpellCastInfo::CastsCount() const {
  if (!spell_) return 1;
  const float value = spell_->castsByPower.Evaluate(static_cast<float>(Power()));
  const int casts = engine::Mathf::ToIntSaturating(value);
  // Never below 1, which EachCastPower relies on when it divides.
  return casts < 2 ? 1 : casts;
}

// The division drops the remainder: power 7 over 2 casts gives 3 each.
int SpellCastInfo::EachCastPower() const { return Power() / CastsCount(); }

int SpellCastInfo::SingleImpactDamage() const {
  // An override of 0 counts too.
  if (damageOverride) return *damageOverride;
  SpellImpactScript* impact = spell_ ? spell_->impactScript.get() : nullptr;
  return impact ? impact->GetSingleImpactDamageByPower(Power()) : 0;
}

std::string SpellCastInfo::Description() const {
  return spell_ ? spell_->GetSpellCastDescription(*this) : std::string();
}

std::string SpellCastInfo::ToString() const {
  return engine::Format("{0} p{1}", spell_ ? spell_->title.ToString() : std::string("null"), Power());
}

}  // namespace wx

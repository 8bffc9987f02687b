/*
 * Decides whether a hit is stopped by comparing its damage with a defence read from the shield's
 * power, then charges the shield for the attempt. A cast's outcome is fixed in a BlockDecision
 * when it sets off and carried out by a routine on arrival, while TryToBlock does both at once;
 * the two paths meet in Attempt. Fire and blazing speed go through MeltBy instead of the flat
 * cost. Routines wait, so they check again that the shield is still in its manager's list before
 * touching it. The preview methods repeat the same rules on numbers without spending power.
 */
#include "rules/effects/effect_shield.h"

#include <algorithm>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
struct Switches {
  bool canBlockFireDamage = true;
  bool meltIfHasBlazingSpeed = true;
  bool reduceBlazingSpeedPowerOnMelt = true;
};
const engine::PerWorld<Switches> switches;

// A set Manager is not enough: the shield must still be found in its list. The routines ask this
// after their waits, during which the shield may have been removed.
bool IsListed(const std::shared_ptr<EffectShield>& shield) {
  return shield && shield->Manager && shield->Manager->GetIndexOfEffect(shield) >= 0;
}

bool IsFire(const SpellCastInfo& cast) {
  const SpellSetting* spell = cast.Spell();
  return spell && spell->elementType == ElementType::Fire;
}
}  // namespace

// A made attempt outweighs the forecast, so a shield used up by its own successful block still
// keeps that cast off.
bool EffectShield::BlockDecision::KeepsOff() const { return blocked ? *blocked : willBeBlocked && IsListed(shield); }

EffectShield::EffectShield(int duration) : Effect(EffectType::Shield, EffectDurationType::Temporary, duration) {}

bool EffectShield::CanBlockFireDamage() { return switches->canBlockFireDamage; }

void EffectShield::SetCanBlockFireDamage(bool value) { switches->canBlockFireDamage = value; }

bool EffectShield::MeltIfHasBlazingSpeed() { return switches->meltIfHasBlazingSpeed; }

void EffectShield::SetMeltIfHasBlazingSpeed(bool value) { switches->meltIfHasBlazingSpeed = value; }

bool EffectShield::ReduceBlazingSpeedPowerOnMelt() { return switches->reduceBlazingSpeedPowerOnMelt; }

void EffectShield::SetReduceBlazingSpeedPowerOnMelt(bool value) { switches->reduceBlazingSpeedPowerOnMelt = value; }

// The cast gives null for an absent script and for one of another class, which Defense then turns
// into 0.
SpellImpactShield* EffectShield::ImpactShield() const { return dynamic_cast<SpellImpactShield*>(ImpactScript()); }

int EffectShield::Defense() const {
  const SpellImpactShield* impact = ImpactShield();
  return impact ? impact->GetDefenseByPower(Power()) : 0;
}

// A shield without a manager has no owner and so triggers on nothing. Fire is refused only while
// its switch is off.
bool EffectShield::WillTriggerBlockAction(const SpellCastInfo* spellCastInfo) const {
  if (!spellCastInfo) return false;
  const SpellSetting* spell = spellCastInfo->Spell();
  Creature* owner = Manager ? Manager->Owner() : nullptr;
  return spell && spellCastInfo->Target != spellCastInfo->Source && owner && spellCastInfo->Target == owner &&
         spell->impactType == SpellSetting::SpellImpactType::SingleHit &&
         (spell->elementType != ElementType::Fire || CanBlockFireDamage());
}

bool EffectShield::CanBlock(SpellCastInfo* spellCastInfo, int defense) const {
  if (!WillTriggerBlockAction(spellCastInfo)) return false;
  // Equality blocks: defence 4 stops 4 damage per hit but not 5. The result is written into the
  // cast even when a preview asks; a cast that triggers nothing keeps its old flag.
  spellCastInfo->willBeBlocked = defense >= spellCastInfo->SingleImpactDamage();
  return spellCastInfo->willBeBlocked;
}

// A bare hit is judged by element and amount alone, with no check of who dealt it or at whom.
bool EffectShield::CanBlock(const EffectDamage* damage, int defense) const {
  return damage && (damage->damageElement != ElementType::Fire || CanBlockFireDamage()) &&
         defense >= damage->damageAmount;
}

engine::Routine EffectShield::TryToBlockAfterSpellCast(std::shared_ptr<EffectShield> shield, CastPtr spellCastInfo,
                                                       std::shared_ptr<BlockDecision> decision) {
  if (!shield || !spellCastInfo || !decision) co_return;
  // Later casts have their own timing: with castTime 1.0, spellProjectileDelay 0.4 and
  // spellProjectileDelayWhenContinuous 0.2, the first arrives after 1.0 seconds and a later one
  // after 0.2 + 1.0 - 0.4 = 0.8.
  if (const SpellSetting* spell = spellCastInfo->Spell()) {
    // The arrival of that cast's projectile.
    const float arrival = decision->castIndex == 0 ? spell->castTime
                                                   : spell->spellProjectileDelayWhenContinuous + spell->castTime -
                                                         spell->spellProjectileDelay;
    co_await shield->WaitUnlessInstant(arrival);
  }
  // Leaving here keeps `blocked` unset, and KeepsOff then answers false because the shield is no
  // longer listed.
  if (!IsListed(shield)) co_return;
  // The earlier decision is used as it stands, even if the defence has changed since. Only a
  // defence of 0 or less overrules it, storing false without an attempt or a cost.
  decision->blocked = shield->Defense() > 0 && shield->Attempt(spellCastInfo, nullptr, decision->willBeBlocked);
}

bool EffectShield::TryToBlock(const CastPtr& spellCastInfo, const std::shared_ptr<EffectDamage>& damage) {
  const int defense = Defense();
  if (defense <= 0) return false;
  // When both are given, the cast decides and the hit is only passed along.
  const bool blocked = spellCastInfo ? CanBlock(spellCastInfo.get(), defense) : CanBlock(damage.get(), defense);
  return Attempt(spellCastInfo, damage, blocked);
}

// The outcome comes in as a value, so paying for the attempt cannot alter it. The note goes out
// before the power loss, which may remove the shield, and CastBlocked listeners see the power
// already reduced. A failed block costs as much as a successful one.
bool EffectShield::Attempt(const CastPtr& spellCastInfo, const std::shared_ptr<EffectDamage>& damage, bool blocked) {
  Worked(EffectWorkInfo{
      Text(blocked ? &SpellLocalizedTextStorage::shieldBlock : &SpellLocalizedTextStorage::shieldBlockFailed), blocked,
      spellCastInfo, damage});
  LosePowerOnShieldWorking(damage, spellCastInfo);
  CastBlocked.Invoke(spellCastInfo, blocked);
  return blocked;
}

void EffectShield::LosePowerOnShieldWorking(const std::shared_ptr<EffectDamage>& damage, const CastPtr& spellCastInfo) {
  // The cast's element takes precedence; the hit's counts only when there is no cast.
  const bool fire = spellCastInfo ? IsFire(*spellCastInfo) : damage && damage->damageElement == ElementType::Fire;
  if (fire)
    MeltBy(damage, spellCastInfo);
  else
    LosePower(1, spellCastInfo ? spellCastInfo->Spell() : nullptr);
}

void EffectShield::MeltBy(const std::shared_ptr<Effect>& reasonEffect, const CastPtr& reasonSpellInfo) {
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::fireMeltMetal), false, reasonSpellInfo, reasonEffect});
  // Read before Extinguish below, which lowers the blazing speed's power. With shield 3 against
  // blazing speed 2, the amount is 2, the blazing speed loses 3 and the shield ends at 1.
  const int amount = reasonSpellInfo ? reasonSpellInfo->Power() : reasonEffect ? reasonEffect->Power() : 1;
  // This has to come before the shield's own loss, because the blazing speed is reduced by the
  // power the shield still has.
  if (const auto blazingSpeed = std::dynamic_pointer_cast<EffectBlazingSpeed>(reasonEffect))
    if (ReduceBlazingSpeedPowerOnMelt()) blazingSpeed->Extinguish(nullptr, shared_from_this());
  LosePower(amount, std::make_shared<EffectChangeReason>(reasonSpellInfo, reasonEffect),
            reasonSpellInfo ? reasonSpellInfo->Spell()
            : reasonEffect  ? reasonEffect->Spell()
                            : nullptr);
}

// Power 5 gives bonus power 2. A cast is returned even when owner, opponent or spell is missing,
// so the caller has to check these.
EffectShield::CastPtr EffectShield::CreatePowerMaxShieldAttackSpellCastInfo(int power) const {
  Creature* owner = Manager ? Manager->Owner() : nullptr;
  const SpellImpactShield* impact = ImpactShield();
  return std::make_shared<SpellCastInfo>(owner, owner ? owner->opponent.get() : nullptr,
                                         impact ? impact->powerMaxShieldAttackSpell.get() : nullptr, power - 3);
}

void EffectShield::OnEffectApplied(Creature*, Creature*, const std::shared_ptr<EffectChangeReason>&) {
  if (!MeltIfHasBlazingSpeed()) return;
  // The routine runs on the manager and holds its own shared_ptr, so the shield object outlives
  // the wait even if it leaves the list.
  if (const engine::Ref<CreatureEffectsManager> effects = Manager)
    effects->StartRoutine(MeetBlazingSpeed(std::static_pointer_cast<EffectShield>(shared_from_this()), effects));
}

engine::Routine EffectShield::MeetBlazingSpeed(std::shared_ptr<EffectShield> shield,
                                               engine::Ref<CreatureEffectsManager> effects) {
  co_await shield->WaitUnlessInstant(1.7f);
  if (!IsListed(shield)) co_return;
  // Looked up after the wait, so a blazing speed that ended meanwhile melts nothing and one that
  // came meanwhile does.
  if (const std::shared_ptr<Effect> blazingSpeed = effects->GetEffectOfType(EffectType::BlazingSpeed))
    shield->MeltBy(blazingSpeed, nullptr);
}

void EffectShield::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  Creature* owner = effects ? effects->Owner() : nullptr;
  const engine::Ref<Creature> opponent = owner ? owner->opponent.get() : nullptr;
  const CastPtr cast = CreatePowerMaxShieldAttackSpellCastInfo(Power());
  const SpellSetting* attack = cast->Spell();
  const engine::Ref<SpellImpactScript> attackImpact = attack ? attack->impactScript : nullptr;
  // Nothing to throw at, or nothing to throw.
  if (!opponent || !attackImpact) return;
  // The throw hits with the shield's defence at this moment, carried by the cast.
  cast->damageOverride = Defense();
  CreatureEffectsManager* opponentEffects = opponent->Effects();
  // The note goes through the opponent's manager, though the effect it names is the thrower's
  // shield.
  opponentEffects->OnEffectWorked(
      shared_from_this(),
      EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkShieldPowerMax), false, nullptr, nullptr});
  // The opponent's shield makes an ordinary attempt, so it pays power whether or not it stops the
  // throw.
  if (const auto opponentShield =
          std::dynamic_pointer_cast<EffectShield>(opponentEffects->GetEffectOfType(EffectType::Shield)))
    if (opponentShield->TryToBlock(cast)) return;
  // Both references are tested again, since the attempt above raises CastBlocked and its listeners
  // run before this point.
  if (opponent && attackImpact) attackImpact->ApplySpellImpact(opponent.get(), owner, cast);
}

std::string EffectShield::GetDescriptionBlockResult(SpellCastInfo* spellCastInfo, int& blockedCastCount) const {
  blockedCastCount = 0;
  const int defense = Defense();
  if (!spellCastInfo || defense <= 0) return {};
  const SpellLocalizedTextStorage& texts = *SpellLocalizedTextStorage::Instance();
  const std::string prefix = texts.FormatTextSpellNameLinePrefix(Title());
  const int casts = spellCastInfo->CastsCount();
  int attempts = 0;
  std::string text;
  if (casts == 1) {
    const std::string line = prefix + texts.FormatTextAttributeValue(texts.shieldDefense.ToString(), defense);
    if (CanBlock(spellCastInfo, defense)) {
      // Colours take the caster's side: a blocked cast reads as bad, one that gets through as
      // good.
      text = SpellTextFormat::Negative(texts.FormatTextDescriptionWithQuoteResult(line, texts.shieldBlock.ToString()));
      blockedCastCount = 1;
    } else {
      text = SpellTextFormat::Positive(
          texts.FormatTextDescriptionWithQuoteResult(line, texts.shieldBlockFailed.ToString()));
    }
    attempts = 1;
  } else {
    // Each cast tries the shield one power lower.
    const SpellImpactShield* impact = ImpactShield();
    // Power 3 against 5 casts gives attempts at 3, 2 and 1, then the shield is gone and the other
    // 2 casts meet nothing. The impact cannot be null here, because Defense was above 0.
    for (int power = Power(); attempts < casts && power > 0; --power, ++attempts)
      if (CanBlock(spellCastInfo, impact->GetDefenseByPower(power))) ++blockedCastCount;
    text = SpellTextFormat::PositiveOrNegative(
        blockedCastCount == 0,
        prefix + engine::Format(texts.shieldBlockMultiCastsTextFormat.ToString(), casts, blockedCastCount));
  }
  // Fire takes the cast's power instead of 1 per attempt, so the melting text replaces the power
  // line below.
  if (IsFire(*spellCastInfo)) return text + "\n" + GetDescriptionMeltByFire(*spellCastInfo);
  const int power = Power();
  // With power 3 and 5 casts the line shows -3 and 0 left; if 2 of them were blocked, the next
  // line reports 3 getting through.
  text += "\n" + SpellTextFormat::Positive(
                     texts.FormatTextEffectPowerChange(Title(), power, -attempts, std::max(0, power - attempts)));
  if (casts > 1 && blockedCastCount < casts)
    text += "\n" + SpellTextFormat::PositiveOrNegative(
                       blockedCastCount == 0,
                       engine::Format(texts.shieldBlockMultiCastsLeftTextFormat.ToString(), casts - blockedCastCount));
  return text;
}

std::string EffectShield::GetDescriptionMeltByFire(const SpellCastInfo& spellCastInfo) const {
  Creature* owner = Manager ? Manager->Owner() : nullptr;
  // A copy, because the overload lowers the number it is given and a preview must leave the effect
  // alone.
  int power = Power();
  return GetDescriptionMeltByFire(owner != spellCastInfo.Source.get(), power, spellCastInfo.Power());
}

// Lowering shieldPower lets a caller chain previews: from 5, fire of 3 leaves 2, and a second fire
// of 3 then takes only 2. The text is built first, as it needs the power before the loss.
std::string EffectShield::GetDescriptionMeltByFire(bool shieldOwnedByOpponent, int& shieldPower, int firePower) {
  const SpellLocalizedTextStorage& texts = *SpellLocalizedTextStorage::Instance();
  // A fire of no power melts nothing.
  const int loss = std::max(0, std::min(firePower, shieldPower));
  const std::string text =
      texts.fireMeltMetal.ToString() + "\n" +
      texts.FormatTextEffectPowerChange(TitleOf(EffectType::Shield), shieldPower, -loss, shieldPower - loss);
  shieldPower -= loss;
  return SpellTextFormat::PositiveOrNegative(shieldOwnedByOpponent, text);
}

}  // namespace wx

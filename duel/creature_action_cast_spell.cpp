#include "duel/creature_action_cast_spell.h"

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
std::string NameOf(const Creature* creature) {
  return engine::IsAlive(creature) ? creature->gameObject()->name() : std::string("null");
}
}  // namespace

std::string CreatureActionCastSpell::ToString() const {
  const Creature* caster = GetComponentInParent<Creature>();
  return engine::Format("Action {0} cast spell [{1}] to {2}", NameOf(caster),
                        spellInfo ? spellInfo->ToString() : std::string("null"), NameOf(Target.get()));
}

engine::Routine CreatureActionCastSpell::Wait(float seconds) {
  if (!Instant) co_await engine::WaitForSeconds(seconds);
}

engine::Routine CreatureActionCastSpell::DoTheAction() {
  const engine::Ref<CreatureActionCastSpell> self(this);
  const engine::Ref<Creature> caster(Source());
  SpellSetting* spell = spellInfo ? spellInfo->Spell() : nullptr;
  if (!spell || !caster) co_return;
  const engine::Ref<SpellSetting> spellRef(spell);
  // The events may destroy anything; every step goes on only while the action and its caster live.
  auto alive = [&] { return self && caster && spellRef; };
  auto queue = [&]() -> CreatureActionController& { return caster->ActionController(); };

  if (logInfo) engine::Log::InfoFormat(this, "{0}: Started", ToString());
  queue().OnConjureStarted(this);
  if (!alive()) co_return;
  CreatureStats* targetStats = Target ? Target->Stats() : nullptr;
  isTargetInvincible = targetStats && targetStats->Invincible();

  co_await Wait(spell->conjureTime);
  if (!alive()) co_return;
  queue().OnConjureEnded(this);
  if (!alive()) co_return;
  const int castCount = spellInfo->CastsCount();
  queue().OnSpellCastReady(this, castCount);
  if (!alive()) co_return;
  if (spell->DelayToCastStart > 0) {
    co_await Wait(spell->DelayToCastStart);
    if (!alive()) co_return;
  }

  const float projectileMoveDuration = spell->castTime - spell->spellProjectileDelay;
  queue().OnSpellCastStart(this, castCount);
  if (!alive()) co_return;
  for (int i = 0; i < castCount; ++i) {
    spellInfo->currentCastCountIndex = i;
    if (i == 0)
      queue().OnSpellCast(this);
    else
      queue().OnSpellContinuousCast(this);
    if (!alive()) co_return;
    // The flight of the cast.
    co_await Wait(projectileMoveDuration);
    if (!alive()) co_return;
  }

  queue().OnSpellCastEnd(this);
  if (!alive()) co_return;
  co_await Wait(spell->spellCastEndDelayAfterImpact);
  if (!alive()) co_return;

  CreatureEffectsManager* targetEffects = Target ? Target->Effects() : nullptr;
  if (!Instant && targetEffects && targetEffects->HasWorkingEffect()) {
    if (logInfo) engine::Log::InfoFormat(this, "{0}: Wait for working effects", ToString());
    const engine::Ref<CreatureEffectsManager> effects(targetEffects);
    while (effects && effects->HasWorkingEffect()) {
      co_await engine::NextFrame();
      if (!alive()) co_return;
    }
  }
  if (logInfo) engine::Log::InfoFormat(this, "{0}: Completed", ToString());
}

}  // namespace wx

/*
 * Plays one spell cast as a single routine, DoTheAction, which raises the phase events on the
 * caster's queue and waits between them. Each round of its loop asks CalculateBlock for a
 * decision, aims at the target or at a point in front of it, waits out the flight and applies the
 * impact. The cast data in spellInfo is shared with the spawned objects, the shield and the impact
 * script, and its index and block flag are rewritten each round. Event listeners can destroy what
 * the routine uses, so life is tested again after events and waits.
 */
#include "duel/creature_action_cast_spell.h"

#include <limits>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/agents/agent.h"
#include "media/audio/global_sound_player.h"
#include "motion/spawn/template_spawner.h"
#include "persistence/values/savable_int.h"
#include "presentation/creature_body_parts.h"
#include "presentation/spell_hit_vfx_info.h"
#include "presentation/spell_projectile.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_script.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
std::string NameOf(const Creature* creature) {
  return engine::IsAlive(creature) ? creature->gameObject()->name() : std::string("null");
}

void Play(const engine::Ref<engine::AudioClip>& clip) {
  if (clip) GlobalSoundPlayer::PlaySound(clip.get());
}
}  // namespace

std::string CreatureActionCastSpell::ToString() const {
  // Looked up afresh, because Source() is not const and cannot be called here.
  const Creature* caster = GetComponentInParent<Creature>();
  return engine::Format("Action {0} cast spell [{1}] to {2}", NameOf(caster),
                        spellInfo ? spellInfo->ToString() : std::string("null"), NameOf(Target.get()));
}

engine::Routine CreatureActionCastSpell::Wait(float seconds) {
  // A wait of no time ends at once (the engine's own would take a frame).
  if (!Instant && seconds > 0) co_await engine::WaitForSeconds(seconds);
}

engine::Transform* CreatureActionCastSpell::BodyPart(Creature* creature, const std::string& name) {
  if (!engine::IsAlive(creature)) return nullptr;
  CreatureBodyParts* parts = creature->BodyParts();
  return parts ? parts->GetBodyPartByName(name) : creature->transform();
}

engine::Transform* CreatureActionCastSpell::InstantiateWithSpellCastInfo(engine::Object* spawnTemplate,
                                                                         const engine::Vector3& position,
                                                                         const engine::Quaternion& rotation) {
  const engine::Ref<engine::GameObject> instance = InstantiateTemplate(spawnTemplate, nullptr, position, rotation);
  if (!instance) return nullptr;
  IAgent<SpellCastInfo>::SetActorToChildren(instance->transform(), spellInfo, true);
  // The components that were just given the cast may have destroyed the copy, so the reference is
  // tested again.
  return instance ? instance->transform() : nullptr;
}

engine::Routine CreatureActionCastSpell::DelayThenSpawnCastVFX(float delayTime) {
  const engine::Ref<CreatureActionCastSpell> self(this);
  // This is the engine's own wait, not Wait, so even a delay of 0 spawns the effect no earlier
  // than the next frame. The caster is looked up only afterwards, since it may be gone by then.
  co_await engine::WaitForSeconds(delayTime);
  if (!self || !spellInfo) co_return;
  SpellSetting* spell = spellInfo->Spell();
  Creature* caster = Source();
  if (!spell || !caster) co_return;
  engine::Transform* at =
      BodyPart(caster, spell->setCastVFXPosition ? spell->castVFXSpawnBodyPartName : std::string("handRight"));
  InstantiateWithSpellCastInfo(spell->castSourceVFX.get(), at->position(), caster->transform()->rotation());
}

std::shared_ptr<EffectShield::BlockDecision> CreatureActionCastSpell::CalculateBlock() {
  // A decision of an earlier cast must not reach this cast's projectile.
  spellInfo->willBeBlocked = false;
  Creature* target = Target.get();
  CreatureEffectsManager* effects = target ? target->Effects() : nullptr;
  const auto shield =
      effects ? std::dynamic_pointer_cast<EffectShield>(effects->GetEffectOfType(EffectType::Shield)) : nullptr;
  // A creature's cast on itself is not put to its own shield. The caller takes a missing decision
  // as a cast that aims to hit.
  if (!shield || Source() == target) return nullptr;
  // Each cast keeps the decision made for it, whatever the casts after it decide.
  auto decision = std::make_shared<EffectShield::BlockDecision>();
  decision->shield = shield;
  decision->castIndex = spellInfo->currentCastCountIndex;
  decision->willBeBlocked = shield->CanBlock(spellInfo.get());
  // The decision is filled in before the block routine starts, because both work on the same
  // object.
  if (shield->WillTriggerBlockAction(spellInfo.get()))
    if (CreatureEffectsManager* shieldManager = shield->Manager.get())
      shieldManager->StartRoutine(EffectShield::TryToBlockAfterSpellCast(shield, spellInfo, decision));
  return decision;
}

engine::Transform* CreatureActionCastSpell::MakeHitMissTarget(Creature* target, engine::Transform* hitPoint) {
  engine::GameObject* miss = world().CreateGameObject(kHitMissTargetName);
  const float distance = CreatureActionCastSpellSettings::BlockDistanceOf(CreatureActionCastSpellSettings::Instance(),
                                                                          spellInfo->Spell()->blockHeightType);
  // With a hit point at z 5, a target facing negative z and a distance of 0.7, the point lies at z
  // 4.3, with x and y unchanged.
  miss->transform()->SetPositionAndRotation(hitPoint->position() + target->transform()->forward() * distance,
                                            hitPoint->rotation());
  // The removal is scheduled at once, so the point goes away even if the cast is cut short.
  engine::Destroy(miss, kHitMissTargetLifetime);
  return miss->transform();
}

void CreatureActionCastSpell::SpawnImpact(Creature* caster, Creature* target, engine::Transform* hitWaypoint) {
  SpellSetting* spell = spellInfo->Spell();
  if (spell->impactVFX) {
    engine::Vector3 position;
    if (spell->setImpactVFSPosition) {
      position = BodyPart(target, spell->impactSpawnBodyPartName)->position();
    } else if (hitWaypoint) {
      // Without a chosen body part the effect goes to height 0 below the waypoint: (2, 1.5, 4)
      // becomes (2, 0, 4). For a blocked cast the waypoint is the miss point, so the effect
      // appears in front of the target.
      position = hitWaypoint->position();
      position.y = 0;
    }
    const engine::Ref<engine::Transform> impact =
        InstantiateWithSpellCastInfo(spell->impactVFX.get(), position, target->transform()->rotation());
    if (SpellHitVFXInfo* info = impact ? impact->gameObject()->GetComponentInChildren<SpellHitVFXInfo>() : nullptr) {
      info->SetSource(caster);
      if (info) info->SetTarget(target);
    }
  }
  Play(spell->impactSFX);
}

engine::Routine CreatureActionCastSpell::DoTheAction() {
  const engine::Ref<CreatureActionCastSpell> self(this);
  const engine::Ref<Creature> caster(Source());
  SpellSetting* spell = spellInfo ? spellInfo->Spell() : nullptr;
  // The action base has warned of a missing target; a cast at nobody has nothing to play.
  if (!spell || !caster || !Target) co_return;
  // The steps below read through the plain pointer; this reference is what tells whether the spell
  // still lives.
  const engine::Ref<SpellSetting> spellRef(spell);
  const engine::Ref<Creature> target(Target.get());
  // The events may destroy anything; every step goes on only while the action, its caster and
  // its spell live. A target destroyed on the way takes nothing more.
  auto alive = [&] { return self && caster && spellRef; };
  // The queue is reached through the caster at each call, so use it only while the caster lives.
  auto queue = [&]() -> CreatureActionController& { return caster->ActionController(); };
  // A copy that plays the cast ahead takes its time but shows and sounds nothing.
  const bool shown = !Instant && !caster->playsAheadFor;

  // Conjure.
  if (logInfo) engine::Log::InfoFormat(this, "{0}: Started", ToString());
  queue().OnConjureStarted(this);
  if (!alive()) co_return;
  CreatureStats* targetStats = target ? target->Stats() : nullptr;
  // Read after the conjure event, so a change made by one of its listeners still counts; later
  // changes do not.
  isTargetInvincible = targetStats && targetStats->Invincible();
  if (shown) {
    engine::Transform* at =
        BodyPart(caster.get(), spell->setConjureVFXPosition ? spell->conjureSpawnBodyPartName : std::string("chest"));
    InstantiateWithSpellCastInfo(spell->conjureVFX.get(), at->position(), caster->transform()->rotation());
    Play(spell->conjureSFX);
    Play(spell->conjureVoice);
  }
  // The wait stands outside the shown block, so a copy that plays ahead keeps the same timing.
  co_await Wait(spell->conjureTime);
  if (!alive()) co_return;

  queue().OnConjureEnded(this);
  if (!alive()) co_return;
  // The number of casts is fixed here, after the listeners of the conjure end have run. The ready
  // and start events and the loop all use this value.
  const int castCount = spellInfo->CastsCount();
  queue().OnSpellCastReady(this, castCount);
  if (!alive()) co_return;
  if (spell->DelayToCastStart > 0) {
    co_await Wait(spell->DelayToCastStart);
    if (!alive()) co_return;
  }

  // Cast.
  if (shown) {
    // Runs as a routine of its own, so the effect's delay does not shift the projectile or the
    // impact.
    if (spell->castSourceVFX) StartRoutine(DelayThenSpawnCastVFX(spell->castVFXSpawnDelay));
    if (target)
      InstantiateWithSpellCastInfo(spell->castTargetVFX.get(), target->transform()->position(),
                                   target->transform()->rotation());
    Play(spell->castSFX);
    Play(spell->castVoice);
  }
  // The first projectile's delay is part of the cast time: with a castTime of 1 and a delay of 0.3
  // the flight lasts 0.7 s. A delay longer than the cast time gives a negative value, for which
  // Wait returns at once. Later casts reuse this flight time after their own delay.
  const float projectileMoveDuration = spell->castTime - spell->spellProjectileDelay;
  queue().OnSpellCastStart(this, castCount);
  if (!alive()) co_return;

  for (int i = 0; i < castCount; ++i) {
    // Set before CalculateBlock, which copies the index into the decision. With three casts the
    // index runs 0, 1, 2; the first raises OnSpellCast and the other two OnSpellContinuousCast.
    spellInfo->currentCastCountIndex = i;
    const std::shared_ptr<EffectShield::BlockDecision> block = CalculateBlock();
    const bool aimsToHit = !block || !block->willBeBlocked;
    // Kept as a reference because the body part or miss point can be destroyed during the waits
    // before the impact.
    engine::Ref<engine::Transform> hitWaypoint = BodyPart(target.get(), spell->targetBodyPartName);
    if (!aimsToHit && hitWaypoint) hitWaypoint = MakeHitMissTarget(target.get(), hitWaypoint.get());
    if (i == 0)
      queue().OnSpellCast(this);
    else
      queue().OnSpellContinuousCast(this);
    if (!alive()) co_return;

    // The flight.
    if (spell->projectileTemplate && !Instant) {
      // The first projectile waits its delay even when it is 0: it leaves in the next frame.
      if (i == 0)
        co_await engine::WaitForSeconds(spell->spellProjectileDelay);
      else if (spell->spellProjectileDelayWhenContinuous > 0)
        co_await Wait(spell->spellProjectileDelayWhenContinuous);
      if (!alive()) co_return;
    }
    if (spell->projectileTemplate && shown) {
      engine::Transform* from = BodyPart(caster.get(), spell->sourceBodyPartName);
      const engine::Ref<engine::Transform> projectile = InstantiateWithSpellCastInfo(
          spell->projectileTemplate.get(), from->position(), caster->transform()->rotation());
      if (SpellProjectile* flight = projectile ? projectile->GetComponent<SpellProjectile>() : nullptr) {
        flight->SetDuration(projectileMoveDuration);
        flight->SetSource(from);
        flight->SetTarget(hitWaypoint.get());
        flight->SetTargetCreature(target.get());
        // The projectile gets its own copy of the flag, since the next round's CalculateBlock
        // clears the one in spellInfo.
        flight->willBeBlocked = spellInfo->willBeBlocked;
      }
      queue().OnSpellProjectileSpawn(projectile.get());
      if (!alive()) co_return;
    }
    // Waited even when no projectile is shown, so that the impact of a copy playing ahead comes at
    // the same moment.
    co_await Wait(projectileMoveDuration);
    if (!alive()) co_return;

    // The impact.
    if (!isTargetInvincible && target) {
      if (shown) SpawnImpact(caster.get(), target.get(), hitWaypoint.get());
      // Held across the delay and tested again below, because the script and the target can both
      // disappear while waiting.
      if (const engine::Ref<SpellImpactScript> impact = spell->impactScript) {
        co_await Wait(spell->impactScriptApplyDelay);
        if (!alive()) co_return;
        // The shield that blocks this cast is the one that decided so, and only while it stands.
        if ((!block || !block->KeepsOff()) && impact && target)
          impact->ApplySpellImpact(target.get(), caster.get(), spellInfo);
        if (!alive()) co_return;
      }
    }
  }

  queue().OnSpellCastEnd(this);
  if (!alive()) co_return;
  co_await Wait(spell->spellCastEndDelayAfterImpact);
  if (!alive()) co_return;

  if (caster->IsPc()) {
    const auto castTimes = spell->PlayerCastTimes();
    // Counts once per completed action, however many casts it held; a cast that ended earlier does
    // not reach this point. The count stays at the largest int instead of overflowing.
    const int count = castTimes->Value();
    if (count < std::numeric_limits<int>::max()) castTimes->SetValue(count + 1);
  }

  CreatureEffectsManager* targetEffects = target ? target->Effects() : nullptr;
  if (!Instant && targetEffects && targetEffects->HasWorkingEffect()) {
    if (logInfo) engine::Log::InfoFormat(this, "{0}: Wait for working effects", ToString());
    const engine::Ref<CreatureEffectsManager> effects(targetEffects);
    // The effects get frames to finish before the action ends and the next one can start. If the
    // manager is destroyed meanwhile, its reference turns null and the loop ends. Instant mode
    // skips this, as it must not wait.
    while (effects && effects->HasWorkingEffect()) {
      co_await engine::NextFrame();
      if (!alive()) co_return;
    }
  }
  if (logInfo) engine::Log::InfoFormat(this, "{0}: Completed", ToString());
}

}  // namespace wx

/*
 * Links spell casts to what the scene shows around them. The spawner needs SetCreature first;
 * SpawnVFX then searches for parents below the creature's animator controller, keeps each instance
 * in equipedVFXes until ClearVFXes, and reports it through onInstantiate, whose argument is what
 * SetBonusPowerNumber takes. The event trigger settles its creature in Awake, before OnEnable
 * subscribes to that creature's action queue, and its three handlers all end in RaiseFor, which
 * filters by spell.
 */
#include "presentation/spell_visual_hooks.h"

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "engine/constraint.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/agents/agent.h"
#include "framework/extensions/transform_extension_methods.h"
#include "presentation/creature_animator_controller.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
// The root of a template that is a scene object (or a component of one); none for an asset.
const engine::Transform* TemplateRoot(engine::Object* spawnTemplate) {
  if (auto* object = dynamic_cast<engine::GameObject*>(spawnTemplate)) return object->transform();
  if (auto* component = dynamic_cast<engine::Component*>(spawnTemplate)) return component->transform();
  return nullptr;
}

// A prefab asset is tried first, as it has no root in the scene; a scene object or component is
// copied by way of its game object. A template of another kind gives null, which SpawnVFX skips.
engine::GameObject* InstanceUnder(engine::Object* spawnTemplate, engine::Transform* parent) {
  if (auto* prefab = dynamic_cast<engine::Prefab*>(spawnTemplate)) return engine::Instantiate(prefab, parent);
  const engine::Transform* root = TemplateRoot(spawnTemplate);
  return root ? engine::Instantiate(root->gameObject(), parent) : nullptr;
}
}  // namespace

void SpawnedObjectInfoSetter::SetBonusPowerNumber(engine::Transform* spawnedTransform) {
  const auto* source = dynamic_cast<const IAgent<SpellCastInfo>*>(infoToTran.get());
  // The cast to IAgent also fails when infoToTran is unset or is a component that is no agent of a
  // cast; the spawned object then keeps the actors it has.
  if (!source || !spawnedTransform) return;
  IAgent<SpellCastInfo>::SetActorToChildren(spawnedTransform, source->Actor(), false);
}

engine::Transform* CreatureSpellVFXSpawner::RootTransform() const {
  if (!creature_) return nullptr;
  CreatureAnimatorController* animator = creature_->AnimatorController();
  return animator ? animator->transform() : nullptr;
}

// Adds to the instances already there: a second call without ClearVFXes in between hangs a second
// set on the model. A bad entry is passed over with a warning and the rest still spawn.
void CreatureSpellVFXSpawner::SpawnVFX() {
  if (!creature_ || localedVFXes.empty()) return;
  for (size_t i = 0; i < localedVFXes.size(); ++i) {
    const LocaledVFX& entry = localedVFXes[i];
    if (!entry.VFXObject) {
      engine::Log::Warning(engine::Format("{0} VFX[{1}] has no VFX Object!", "CreatureSpellVFXSpawner", i), this);
      continue;
    }
    engine::Transform* parent = TransformExtensionMethods::FindChildDeep(RootTransform(), entry.transformName);
    if (!parent) {
      engine::Log::Warning("Failed to find VFX parent transform by name: " + entry.transformName, this);
      continue;
    }
    // Under the parent with the template's own local placement.
    engine::GameObject* instance = InstanceUnder(entry.VFXObject.get(), parent);
    if (!instance) continue;
    // Recorded before the event below goes out, so that the list already holds the instance when
    // the listeners run.
    equipedVFXes.emplace_back(instance);
    // Instantiating under the parent turns the visual with that parent. Here the world rotation is
    // set back to the template's: under a hand turned by 90 degrees, an unturned template still
    // stands unturned in the world.
    if (worldRotationStays) {
      // A template built by code has its own turn in the one its builder gave the root: the
      // instance's local turn as made.
      const engine::Transform* original = TemplateRoot(entry.VFXObject.get());
      instance->transform()->SetRotation(original ? original->rotation() : instance->transform()->localRotation());
      // A rotation constraint turns the visual with the creature, offset as set.
      if (auto* constraint = instance->GetComponent<engine::RotationConstraint>()) {
        constraint->rotationOffset = rotationOffSet;
        constraint->AddSource({creature_->transform(), 1});
      }
    }
    onInstantiate.Invoke(instance->transform());
  }
}

void CreatureSpellVFXSpawner::ClearVFXes() {
  // An instance may have been destroyed elsewhere since it was spawned; its reference then tests
  // false and is just dropped from the list.
  for (const auto& instance : equipedVFXes)
    if (instance) engine::Destroy(instance.get());
  equipedVFXes.clear();
}

void CreatureSpellEventTrigger::Awake() {
  if (!creature) creature = GetComponentInParent<Creature>();
  // The swap applies to an assigned creature as well as to one found among the parents. It has to
  // happen once and before OnEnable, since repeating it on each enable would flip back and forth
  // between the two opponents.
  if (getOpponentCreature && creature) creature = creature->opponent;
}

void CreatureSpellEventTrigger::OnEnable() {
  if (!creature) return;
  CreatureActionController& queue = creature->ActionController();
  ListenWhileEnabled(queue.SpellConjureStarted, this, &CreatureSpellEventTrigger::HandleConjureStarted);
  ListenWhileEnabled(queue.SpellCast, this, &CreatureSpellEventTrigger::HandleSpellCast);
  ListenWhileEnabled(queue.SpellCastEnd, this, &CreatureSpellEventTrigger::HandleCastEnd);
}

void CreatureSpellEventTrigger::RaiseFor(const CreatureActionCastSpell* action, engine::SceneEvent<void>& event) {
  const SpellSetting* spell = action && action->spellInfo ? action->spellInfo->Spell() : nullptr;
  if (!spell) return;
  // A listener may destroy this component or edit targetSpell while the event runs. The loop
  // therefore walks a copy of the list and tests self before each entry, because the event passed
  // in is a member of this object and goes with it.
  const engine::Ref<CreatureSpellEventTrigger> self(this);
  const auto listed = targetSpell;
  for (const auto& entry : listed) {
    if (!self) return;
    // Spells are matched by id, not by address, so two setting objects with the same id count as
    // the same spell.
    if (entry && entry->Id() == spell->Id()) event.Invoke();
  }
}

void CreatureSpellEventTrigger::HandleConjureStarted(CreatureActionController*, CreatureActionCastSpell* action) {
  RaiseFor(action, onConjureStart);
}

void CreatureSpellEventTrigger::HandleSpellCast(CreatureActionController*, CreatureActionCastSpell* action) {
  RaiseFor(action, onCasted);
}

void CreatureSpellEventTrigger::HandleCastEnd(CreatureActionController*, CreatureActionCastSpell* action) {
  RaiseFor(action, onCastEnded);
}

void CreatureSpellVFXSpawner::SetCreature(Creature* creature) { creature_ = creature; }

}  // namespace wx

#pragma once
// What the tests of the effect kinds share: the duel's two creatures, with 100 hit points, under a
// round controller whose round changes are instant; the spells and effect settings of the kinds
// with their impacts at their initial values; and a journal of what happens to the creatures:
// every effect that works, every removal, every hit and heal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "duel/tests/duel_test.h"
#include "engine/format.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_blazing_speed.h"
#include "rules/spells/spell_impact_sandstorm.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_shield_power_max.h"
#include "rules/spells/spell_impact_vine.h"
#include "rules/spells/spell_setting.h"

namespace wx::effect_kinds_test {

class EffectKindsTest : public duel_test::DuelTest {
 protected:
  using Reason = EffectChangeReason::ReasonType;

  EffectKindsTest() {
    for (Creature* creature : {player, enemy}) {
      creature->Stats()->hpTotal = 100;
      creature->Stats()->SetHpCurrent(100);
      Watch(creature);
    }
    // The effects whose power max hurts their own owner do so from inside.
    MakeSetting(EffectType::Barrier, barrierImpact)->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    MakeSetting(EffectType::BlazingSpeed, blazingImpact)->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    EffectSetting* treeSetting = MakeSetting(EffectType::HealVine, treeImpact);
    treeSetting->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    treeSetting->title = LocalizedText("树");
    MakeSetting(EffectType::SpikyVine, thornImpact)->title = LocalizedText("荆棘");
    MakeSetting(EffectType::Shield, shieldImpact)->title = LocalizedText("盾");
    shieldImpact->powerMaxShieldAttackSpell = shieldAttack;
    world().resources().CreateAt<CreatureActionCastSpellSettings>(CreatureActionCastSpellSettings::kResourcePath,
                                                                  "cast_spell");
    // The scene's round controller is there from the start, as in a duel scene, where it is found.
    // The tests give the rounds themselves (OnTurn): the match does not start on its own.
    rounds = MakeRoundController();
    rounds->SetInstant(true);
    rounds->SetAutoPlayOnStart(false);
  }

  // One line for each event of the creature's effects and stats, stamped with the seconds since
  // the last Clear once `stamped` is set.
  void Watch(Creature* creature) {
    const std::string name = creature->gameObject()->name();
    CreatureEffectsManager* effects = creature->Effects();
    effects->EffectWorked.Add([this, name](auto*, auto effect, const EffectWorkInfo& info) {
      Note(name + " " + engine::ToText(effect->type) + " worked: " + info.message + (info.positive ? " +" : " -"));
    });
    effects->EffectRemoved.Add([this, name](auto*, auto effect, auto reason) {
      Note(name + " " + engine::ToText(effect->type) + " removed by " +
           (reason ? engine::ToText(reason->reasonType) : "null"));
    });
    creature->Stats()->Damaged.Add(
        [this, name](CreatureStats*, int amount, auto, auto) { Note(name + " takes " + std::to_string(amount)); });
    creature->Stats()->Healed.Add(
        [this, name](CreatureStats*, int amount, auto, auto) { Note(name + " heals " + std::to_string(amount)); });
  }
  void Note(const std::string& line) {
    // To the millisecond: the clock sums frames of a 60 Hz start in floats.
    const double seconds = std::round((engine::Time().timeAsDouble() - zero) * 1000) / 1000 + 0.0;
    journal.push_back(stamped ? engine::Format("@{0} {1}", seconds, line) : line);
  }
  // Empties the journal and restarts its clock.
  void Clear() {
    journal.clear();
    zero = engine::Time().timeAsDouble();
  }

  // A durable effect put on the creature as a saved match does, with the journal cleared.
  template <class T>
  std::shared_ptr<T> Put(Creature* creature, int power) {
    auto effect = std::make_shared<T>(power);
    creature->Effects()->ApplyEffect(effect, creature, Because(Reason::LoadFromSave));
    Clear();
    return effect;
  }
  static std::shared_ptr<EffectChangeReason> Because(Reason reason) {
    return std::make_shared<EffectChangeReason>(reason);
  }
  EffectSetting* MakeSetting(EffectType type, SpellImpactScript* impact = nullptr) {
    const std::string name = engine::ToText(type);
    auto* setting =
        world().resources().CreateAt<EffectSetting>(std::string(EffectSetting::kResourcesFolder) + "/" + name, name);
    setting->type = type;
    setting->spellImpactScript = impact;
    return setting;
  }
  using DuelTest::MakeSpell;
  SpellSetting* MakeSpell(const std::string& name, ElementType element, SpellImpactScript* impact = nullptr,
                          TacticsType tactics = TacticsType::Attack) {
    SpellSetting* spell = MakeSpell(name, tactics);
    spell->elementType = element;
    spell->impactScript = impact;
    return spell;
  }
  template <class T>
  T* MakeImpact(const std::string& name) {
    return world().resources().Create<T>(name);
  }
  // A cast of that power (not bonus power) from the source at the target.
  static std::shared_ptr<SpellCastInfo> Cast(SpellSetting* spell, int power, Creature* source, Creature* target) {
    return std::make_shared<SpellCastInfo>(source, target, spell, power - 3);
  }
  // The cast lands on its target as its impact script makes it.
  static void Land(const std::shared_ptr<SpellCastInfo>& cast) {
    cast->Spell()->impactScript->ApplySpellImpact(cast->Target.get(), cast->Source.get(), cast);
  }
  static int Hp(Creature* creature) { return creature->Stats()->HpCurrent(); }
  // The creature's round begins, at once.
  void OnTurn(Creature* creature) {
    rounds->StartRoundFor(creature);
    Clear();
  }

  SpellImpactBarrier* barrierImpact = MakeImpact<SpellImpactBarrier>("barrier impact");
  SpellSetting* barrierSpell = MakeSpell("earth_in_barrier", ElementType::Earth, barrierImpact, TacticsType::Defence);
  SpellImpactSandstorm* sandstormImpact = MakeImpact<SpellImpactSandstorm>("sandstorm impact");
  SpellSetting* sandstorm = MakeSpell("earth_out_sandstorm", ElementType::Earth, sandstormImpact);
  SpellImpactBlazingSpeed* blazingImpact = MakeImpact<SpellImpactBlazingSpeed>("blazing speed impact");
  SpellSetting* haste = MakeSpell("fire_in_haste", ElementType::Fire, blazingImpact, TacticsType::Enhance);
  SpellImpactHealVine* treeImpact = MakeImpact<SpellImpactHealVine>("heal vine impact");
  SpellSetting* tree = MakeSpell("wood_in_tree", ElementType::Wood, treeImpact, TacticsType::Heal);
  SpellImpactSpikyVine* thornImpact = MakeImpact<SpellImpactSpikyVine>("spiky vine impact");
  SpellSetting* thorn = MakeSpell("wood_out_thorn", ElementType::Wood, thornImpact, TacticsType::Weaken);
  SpellImpactShield* shieldImpact = MakeImpact<SpellImpactShield>("shield impact");
  SpellSetting* shieldSpell = MakeSpell("metal_in_shield", ElementType::Metal, shieldImpact, TacticsType::Defence);
  SpellImpactShieldPowerMax* thrownShieldImpact = MakeImpact<SpellImpactShieldPowerMax>("thrown shield impact");
  SpellSetting* shieldAttack = MakeSpell("metal_shield_attack", ElementType::Metal, thrownShieldImpact);
  VsGameRoundController* rounds = nullptr;
  std::vector<std::string> journal;
  bool stamped = false;
  double zero = 0;
};

}  // namespace wx::effect_kinds_test

/*
 * Builds the data of the duel's rules as named resources and offers lookups over it.
 * RegisterRulesContent makes the spell impacts first and hands the same objects to spells and
 * effects, so a spell and the effect that belongs to it share one impact script. Titles,
 * descriptions and labels go through MakeText in Chinese and English, under names derived from the
 * asset's own. MageSpellGroups, ElementLegendText and CreateGameResources find the assets again by
 * type or path, so the content has to be registered before they are called.
 */
#include "game/rules_content.h"

#include <string>

#include "duel/creature_action_cast_spell_settings.h"
#include "duel/game_resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/world.h"
#include "game/content_texts.h"
#include "localization/localization_text_asset.h"
#include "rules/board/element_info.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_blazing_speed.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sandstorm.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_shield_power_max.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_vine.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_impact_water_of_life.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"
#include "rules/spells/spell_text_format.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {

namespace {

using engine::Resources;
using Impact = SpellSetting::SpellImpactType;

// Each channel goes from 0..255 to 0..1, so 0xED, which is 237, becomes about 0.93. The divisor
// has to be a float: whole-number division would turn every channel below 255 into 0.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

ColorPaletteColor* MakeColor(Resources& resources, const std::string& name, engine::Color color) {
  auto* palette = resources.CreateAt<ColorPaletteColor>("Palette/" + name, name);
  palette->color = color;
  return palette;
}

// Shared by RegisterElements, which names the legend texts with it, and ElementLegendText, which
// loads them by the same name, so that the two cannot drift apart.
constexpr const char* kElementLegendPrefix = "element_legend_";

// Assets are named after their element in lower case, which is how an element asset is known.
void RegisterElements(Resources& resources) {
  // One row feeds all of an element's assets. From "metal" come the info "Elements/metal", the
  // texts "element_metal" and "element_legend_metal", the colour "Palette/element_metal" and the
  // clip "Sounds/element_select_metal", so renaming a row moves them all.
  struct Element {
    const char* name;
    const char* chinese;
    const char* english;
    engine::Color color;
  };
  for (const Element& e :
       {Element{"metal", "金", "Metal", Rgb(0xED, 0xC9, 0x54)}, Element{"wood", "木", "Wood", Rgb(0x5C, 0xB8, 0x4A)},
        Element{"water", "水", "Water", Rgb(0x40, 0x8C, 0xED)}, Element{"fire", "火", "Fire", Rgb(0xE8, 0x4D, 0x33)},
        Element{"earth", "土", "Earth", Rgb(0xA8, 0x7A, 0x47)}}) {
    const std::string name = e.name;
    auto* info = resources.CreateAt<ElementInfo>("Elements/" + name, name);
    info->title = MakeText(resources, "element_" + name, e.chinese, e.english);
    MakeText(resources, kElementLegendPrefix + name, e.chinese, std::string(e.chinese) + " " + e.english);
    info->paletteColor = MakeColor(resources, "element_" + name, e.color);
    info->activeSound.defaultClip =
        resources.CreateAt<engine::AudioClip>("Sounds/element_select_" + name, "element_select_" + name, 0.4f);
    // Each further tile of a run sounds a little higher.
    info->activeSoundDeltaPitch = 0.08f;
  }
}

// The impacts at the values that the duel is balanced for.
struct Impacts {
  SpellImpactBarrier* barrier;
  SpellImpactSandstorm* sandstorm;
  SpellImpactBlazingSpeed* blazingSpeed;
  SpellImpactFireball* fireball;
  SpellImpactShield* shield;
  SpellImpactSword* sword;
  SpellImpactWaterOfLife* waterOfLife;
  SpellImpactWaterBullet* waterBullet;
  SpellImpactHealVine* healVine;
  SpellImpactSpikyVine* spikyVine;
  SpellImpactShieldPowerMax* shieldPowerMax;
};

// T cannot be deduced from the arguments, so each call names the impact class. Nothing is set on
// the new object: its numbers are the defaults of its class.
template <class T>
T* MakeImpact(Resources& resources, const std::string& name) {
  return resources.CreateAt<T>("Spell Impacts/" + name, name);
}

// The struct is filled by position, and as its fields all differ in type, swapped entries do not
// compile. Some impacts carry other names than their spells: blazing speed belongs to haste, water
// of life to rain, water bullet to wave, heal vine to the Tree of Life and spiky vine to the
// thorns.
Impacts RegisterImpacts(Resources& resources) {
  return Impacts{
      MakeImpact<SpellImpactBarrier>(resources, "impact_barrier"),
      MakeImpact<SpellImpactSandstorm>(resources, "impact_sandstorm"),
      MakeImpact<SpellImpactBlazingSpeed>(resources, "impact_blazing_speed"),
      MakeImpact<SpellImpactFireball>(resources, "impact_fireball"),
      MakeImpact<SpellImpactShield>(resources, "impact_shield"),
      MakeImpact<SpellImpactSword>(resources, "impact_sword"),
      MakeImpact<SpellImpactWaterOfLife>(resources, "impact_water_of_life"),
      MakeImpact<SpellImpactWaterBullet>(resources, "impact_water_bullet"),
      MakeImpact<SpellImpactHealVine>(resources, "impact_heal_vine"),
      MakeImpact<SpellImpactSpikyVine>(resources, "impact_spiky_vine"),
      MakeImpact<SpellImpactShieldPowerMax>(resources, "impact_shield_power_max"),
  };
}

// All four are plain strings, so the compiler accepts them in any order and a swap shows only on
// screen. The names in angle brackets, such as ImpactSingle, are stored as they stand and have to
// be spelled alike in both languages.
struct SpellText {
  const char* titleChinese;
  const char* titleEnglish;
  const char* descriptionChinese;
  const char* descriptionEnglish;
};

// Derives three resource names from one: "fire_out_flame" gives the setting
// "Spells/fire_out_flame", the title text "fire_out_flame" and the description text
// "fire_out_flame_d". Times, impact type, block height and casts per power are not set here: the
// caller follows with SetTimes for every spell and changes the others where it needs to.
SpellSetting* MakeSpell(Resources& resources, const std::string& name, ElementType element, TacticsType tactics,
                        SpellCastActionTypes castAction, SpellImpactScript* impact, const SpellText& text) {
  auto* spell = resources.CreateAt<SpellSetting>("Spells/" + name, name);
  spell->elementType = element;
  spell->tacticsType = tactics;
  spell->castAction = castAction;
  spell->impactScript = impact;
  spell->title = MakeText(resources, name, text.titleChinese, text.titleEnglish);
  spell->descriptionFormat = MakeText(resources, name + "_d", text.descriptionChinese, text.descriptionEnglish);
  return spell;
}

// Three floats in a row are easy to mix up. The calls below give 0.8 as the last one to the spells
// cast on oneself and 1.0 to those that go at the opponent.
void SetTimes(SpellSetting* spell, float conjureTime, float castTime, float endDelay) {
  spell->conjureTime = conjureTime;
  spell->castTime = castTime;
  spell->spellCastEndDelayAfterImpact = endDelay;
}

// One cast per power point: keys at every power, so that each power reads its own count exactly.
void CastOncePerPower(SpellSetting* spell, float delayBetweenCasts) {
  engine::AnimationCurve curve;
  // The loop includes MaxPower, so the curve grows by itself when that limit is raised. Each key
  // has the power as both its position and its value: at power 3 the curve gives 3 casts. Power 0
  // gets no key.
  for (int power = 1; power <= SpellCastInfo::MaxPower; ++power)
    curve.AddKey(engine::Keyframe(static_cast<float>(power), static_cast<float>(power), 1, 1));
  spell->castsByPower = curve;
  spell->spellProjectileDelayWhenContinuous = delayBetweenCasts;
}

// The table lists the spell of each SpellType at that position; the thrown shield comes last.
void RegisterSpells(Resources& resources, const Impacts& impacts) {
  using E = ElementType;
  using T = TacticsType;
  using A = SpellCastActionTypes;

  // The + 3 is a literal in both descriptions, not a filled-in value: a barrier of power 2
  // promises 5 off each hit. If the amount in the barrier impact changes, both sentences have to
  // follow, and so does any other number spelled out in the texts below.
  SpellSetting* barrier =
      MakeSpell(resources, "earth_in_barrier", E::Earth, T::Defence, A::Barrier, impacts.barrier,
                {"土甲", "Earth Barrier", "土甲覆盖全身<Duration>回合，每次受到攻击减免（法术能量+3）点伤害。",
                 "Earth covers you for <Duration> rounds: every hit you take is reduced by its power + 3."});
  SetTimes(barrier, 0.8f, 0.6f, 0.8f);

  SpellSetting* sandstorm = MakeSpell(resources, "earth_out_sandstorm", E::Earth, T::Attack, A::Sand, impacts.sandstorm,
                                      {"沙暴", "Sandstorm", "卷起沙暴，对对手造成<ImpactSingle>点土属性伤害。",
                                       "A sandstorm deals <ImpactSingle> earth damage to the opponent."});
  SetTimes(sandstorm, 0.8f, 1.0f, 1.0f);
  // A storm covers the whole opponent: no shield stands in its way.
  sandstorm->impactType = Impact::Area;

  SpellSetting* haste =
      MakeSpell(resources, "fire_in_haste", E::Fire, T::Enhance, A::FireIn, impacts.blazingSpeed,
                {"疾火", "Blazing Speed", "烈火加身<Duration>回合，每回合额外获得<ImpactSingle>点行动点。",
                 "Fire speeds you up for <Duration> rounds: <ImpactSingle> more turn every round."});
  SetTimes(haste, 0.8f, 0.6f, 0.8f);

  SpellSetting* flame = MakeSpell(resources, "fire_out_flame", E::Fire, T::Attack, A::FireOut, impacts.fireball,
                                  {"烈焰", "Flame", "喷出烈焰，对对手造成<ImpactSingle>点火属性伤害。",
                                   "A flame deals <ImpactSingle> fire damage to the opponent."});
  SetTimes(flame, 0.8f, 0.8f, 1.0f);
  flame->blockHeightType = BlockHeightTypes::Middle;

  // By this wording a shield of power 4 defends with 9: a hit of 9 is blocked, a hit of 10 is not.
  // The + 5 and the cost of 1 power are literals that must be kept in step with the shield impact.
  SpellSetting* shield = MakeSpell(
      resources, "metal_in_shield", E::Metal, T::Defence, A::Shield, impacts.shield,
      {"金盾", "Shield",
       "举起金盾<Duration>回合，防御力为法术能量+5：伤害不超过防御力的攻击被格挡，每次格挡失去1点法术能量。",
       "A metal shield for <Duration> rounds with a defence of its power + 5: it blocks every hit that deals no "
       "more, and each block costs it 1 power."});
  SetTimes(shield, 0.6f, 0.5f, 0.8f);

  SpellSetting* sword = MakeSpell(resources, "metal_out_sword", E::Metal, T::Attack, A::Sword, impacts.sword,
                                  {"金剑", "Sword", "挥出金剑，对对手造成<ImpactSingle>点金属性伤害，并砍伐其藤蔓。",
                                   "A sword deals <ImpactSingle> metal damage to the opponent and cuts its vines."});
  SetTimes(sword, 0.6f, 0.6f, 1.0f);
  sword->blockHeightType = BlockHeightTypes::Middle;

  // Rain and wave are the spells given several casts through CastOncePerPower, so their texts name
  // the count, the single amount and the total, where the others make do with the single amount,
  // the duration or both.
  SpellSetting* rain =
      MakeSpell(resources, "water_in_rain", E::Water, T::Heal, A::Rain, impacts.waterOfLife,
                {"甘霖", "Rain", "降下<ImpactCount>次甘霖，每次恢复<ImpactSingle>点生命，共<ImpactTotal>点。",
                 "<ImpactCount> showers of rain, each restoring <ImpactSingle> HP, <ImpactTotal> in all."});
  SetTimes(rain, 0.8f, 0.6f, 0.8f);
  CastOncePerPower(rain, 0.3f);

  SpellSetting* wave =
      MakeSpell(resources, "water_out_wave", E::Water, T::Attack, A::Wave, impacts.waterBullet,
                {"波浪", "Wave", "掀起<ImpactCount>道波浪，每道造成<ImpactSingle>点水属性伤害，共<ImpactTotal>点。",
                 "<ImpactCount> waves, each dealing <ImpactSingle> water damage, <ImpactTotal> in all."});
  SetTimes(wave, 0.8f, 0.6f, 1.0f);
  // Each wave is a cast of its own, 0.25 after the one before, and the spell texts further down
  // count how many waves are blocked, reduced or let through.
  CastOncePerPower(wave, 0.25f);

  SpellSetting* tree = MakeSpell(
      resources, "wood_in_tree", E::Wood, T::Heal, A::Tree, impacts.healVine,
      {"生命树", "Tree of Life", "种下生命树<Duration>回合，每回合结束时恢复等同其法术能量的生命。",
       "A tree of life for <Duration> rounds: at the end of each of your rounds it restores as much HP as its "
       "power."});
  SetTimes(tree, 0.8f, 0.8f, 0.8f);

  // Unlike the other wood spell this one is planted on the opponent, so the rounds in the text are
  // the opponent's. The loss of one turn is written out as a literal and does not grow with the
  // power, as the damage does.
  SpellSetting* thorn = MakeSpell(
      resources, "wood_out_thorn", E::Wood, T::Weaken, A::Spiky, impacts.spikyVine,
      {"荆棘", "Thorns",
       "在对手身上种下荆棘<Duration>回合：每回合结束时造成等同其法术能量的伤害，每回合开始时行动点-1。",
       "Thorns grow on the opponent for <Duration> rounds: at the end of each of its rounds they prick it for "
       "their power, and at the start it has 1 turn fewer."});
  SetTimes(thorn, 0.8f, 0.8f, 1.0f);

  // Cast by a shield at maximum power, never from the board.
  SpellSetting* shieldThrow =
      MakeSpell(resources, "metal_shield_throw", E::Metal, T::Attack, A::Shield, impacts.shieldPowerMax,
                {"盾击", "Shield Throw", "盾飞出攻击对手，造成<ImpactSingle>点金属性伤害，并砍伐其藤蔓。",
                 "The shield flies at the opponent for <ImpactSingle> metal damage and cuts its vines."});
  SetTimes(shieldThrow, 0, 0.6f, 1.0f);
  shieldThrow->blockHeightType = BlockHeightTypes::Middle;
  // Closes a loop that cannot be built in one go: the shield impact needs this spell, and this
  // spell needs the shieldPowerMax impact, so the impacts come first and the link last. Though
  // impacts is const here, that protects only the pointers in the struct, not the objects they
  // point to.
  impacts.shield->powerMaxShieldAttackSpell = shieldThrow;
}

struct EffectText {
  const char* titleChinese;
  const char* titleEnglish;
  const char* descriptionChinese;
  const char* descriptionEnglish;
};

// The impact may be null, as it is for damage and frozen, so code that uses spellImpactScript has
// to allow for that. The "effect_" prefix in the names passed in keeps these texts apart from
// those of the spells, since both go through MakeText with the bare name.
EffectSetting* MakeEffect(Resources& resources, const std::string& name, EffectType type, ElementType element,
                          SpellImpactScript* impact, const EffectText& text) {
  auto* setting = resources.CreateAt<EffectSetting>(std::string(EffectSetting::kResourcesFolder) + "/" + name, name);
  setting->type = type;
  setting->elementType = element;
  setting->spellImpactScript = impact;
  setting->title = MakeText(resources, name, text.titleChinese, text.titleEnglish);
  setting->description = MakeText(resources, name + "_d", text.descriptionChinese, text.descriptionEnglish);
  return setting;
}

void RegisterEffects(Resources& resources, const Impacts& impacts) {
  using E = ElementType;
  using Loss = EffectPowerLossTime;

  // Damage and heal are given no time at which to lose power, unlike the lasting effects below,
  // which each set one. Damage has no script at all, while heal borrows the impact of the rain
  // spell.
  MakeEffect(resources, "effect_damage", EffectType::Damage, E::Metal, nullptr,
             {"伤害", "Damage", "受到伤害。", "Takes damage."});
  MakeEffect(resources, "effect_heal", EffectType::Heal, E::Water, impacts.waterOfLife,
             {"治疗", "Heal", "恢复生命。", "Restores HP."});

  // Protections wear off at the start of their owner's round, so they last through the
  // opponent's round in between.
  EffectSetting* shield =
      MakeEffect(resources, "effect_shield", EffectType::Shield, E::Metal, impacts.shield,
                 {"金盾", "Shield", "防御力<Impact>：伤害不超过防御力的攻击被格挡，每次格挡失去1点法术能量。",
                  "Defence <Impact>: every hit that deals no more is blocked; each block attempt costs 1 power."});
  shield->powerLossTime = Loss::RoundStart;
  // Thrown at the opponent.
  shield->isPowerMaxInfoPositive = true;

  EffectSetting* barrier =
      MakeEffect(resources, "effect_barrier", EffectType::Barrier, E::Earth, impacts.barrier,
                 {"土甲", "Earth Barrier", "每次受到攻击减免<Impact>点伤害。", "Every hit is reduced by <Impact>."});
  barrier->powerLossTime = Loss::RoundStart;
  // Its suffocation comes from within: the barrier does not soften its own hit.
  barrier->effectImpactType = Impact::InsideOut;

  EffectSetting* blazingSpeed =
      MakeEffect(resources, "effect_blazing_speed", EffectType::BlazingSpeed, E::Fire, impacts.blazingSpeed,
                 {"疾火", "Blazing Speed", "每回合额外获得<Impact>点行动点。", "<Impact> more turn every round."});
  // The effects from here on lose power at the end of the round, not at its start: what they do
  // falls within their bearer's own round, so they need not outlast the opponent's.
  blazingSpeed->powerLossTime = Loss::RoundEnd;
  // Barrier, blazing speed and tree, whose overload turns on their own bearer as suffocation, fire
  // or poison fruit, are marked InsideOut. Shield and thorns keep the default impact type and set
  // isPowerMaxInfoPositive instead.
  blazingSpeed->effectImpactType = Impact::InsideOut;

  EffectSetting* tree = MakeEffect(resources, "effect_heal_vine", EffectType::HealVine, E::Wood, impacts.healVine,
                                   {"生命树", "Tree of Life", "每回合结束时恢复<Impact>点生命。",
                                    "Restores <Impact> HP at the end of every round."});
  tree->powerLossTime = Loss::RoundEnd;
  tree->effectImpactType = Impact::InsideOut;

  EffectSetting* thorn =
      MakeEffect(resources, "effect_spiky_vine", EffectType::SpikyVine, E::Wood, impacts.spikyVine,
                 {"荆棘", "Thorn Vine", "每回合结束时造成<Impact>点伤害，每回合开始时行动点-1。",
                  "Pricks for <Impact> at the end of every round; 1 turn fewer at the start of every round."});
  thorn->powerLossTime = Loss::RoundEnd;
  // Its fruit heals.
  thorn->isPowerMaxInfoPositive = true;

  // A frozen creature's round-start effects do not run: it thaws at the end of its rounds.
  EffectSetting* frozen = MakeEffect(resources, "effect_frozen", EffectType::Frozen, E::Water, nullptr,
                                     {"冰冻", "Frozen", "无法行动，直到解冻。", "Cannot act until thawed."});
  frozen->powerLossTime = Loss::RoundEnd;
}

// Every label of the spell texts in Chinese (its default) and English.
void RegisterSpellTexts(Resources& resources) {
  // Stored under the same constant that CreateGameResources loads from; if the two differed, a
  // duel scene would be linked to no texts.
  auto* storage = resources.CreateAt<SpellLocalizedTextStorage>(kSpellTextStoragePath, "spell_localized_text_storage");
  struct Label {
    // A pointer to member lets one loop fill many fields: the row says which field of the storage
    // it stands for.
    LocalizedText SpellLocalizedTextStorage::*field;
    const char* name;
    const char* english;
    // The game's own Chinese wording where it differs from the default text.
    const char* chinese = nullptr;
  };
  using S = SpellLocalizedTextStorage;
  // Of these rows only actionPoint brings its own Chinese wording. The numbered slots may stand in
  // any order: with 5 in slot 0 and 2 in slot 1, "{1}/{0} waves blocked" reads "2/5 waves
  // blocked". A field of the storage without a row here keeps its built-in text and gets no
  // English one.
  for (const Label& label : {
           Label{&S::damage, "damage", "Damage"},
           Label{&S::finalDamage, "final_damage", "Final damage"},
           Label{&S::hpRestored, "hp_restored", "HP restored"},
           Label{&S::finalHpRestored, "final_hp_restored", "Final HP restored"},
           Label{&S::damageReduction, "damage_reduction", "Damage reduced"},
           Label{&S::actionPoint, "action_point", "Turns", "行动点"},
           Label{&S::power, "power", "Power"},
           Label{&S::powerMax, "power_max", "Overload"},
           Label{&S::barrierBreakByWood, "barrier_break_by_wood", "Wood breaks earth"},
           Label{&S::barrierWateringToMud, "barrier_watering_to_mud", "Washed to mud"},
           Label{&S::barrierAbsorbSandstorm, "barrier_absorb_sandstorm", "Absorbs the sand"},
           Label{&S::spellDescBarrierPowerMax, "spell_desc_barrier_power_max",
                 "The earth covers the whole body and suffocates it."},
           Label{&S::hasteExtinguish, "haste_extinguish", "Put out"},
           Label{&S::fireMeltMetal, "fire_melt_metal", "Melts metal"},
           Label{&S::fireBurnWood, "fire_burn_wood", "Burns"},
           Label{&S::fireFuel, "fire_fuel", "Fans the flames"},
           Label{&S::spellDescHastePowerMax, "spell_desc_haste_power_max", "The fire runs out of control and burns."},
           Label{&S::shieldBlock, "shield_block", "Blocked"},
           Label{&S::shieldBlockFailed, "shield_block_failed", "Broken through"},
           Label{&S::shieldDefense, "shield_defense", "Defence"},
           Label{&S::shieldPowerMax, "shield_power_max", "The shield flies at the opponent"},
           Label{&S::swordCutWood, "sword_cut_wood", "Cuts wood"},
           Label{&S::woodCompete, "wood_compete", "Competing growth"},
           Label{&S::woodAbsorbWater, "wood_absorb_water", "Drinks and grows"},
           Label{&S::spellDescTreePowerMax, "spell_desc_tree_power_max", "The tree bears poison fruit that hurts."},
           Label{&S::spellDescThornPowerMax, "spell_desc_thorn_power_max", "Bears the fruit of life, restoring HP."},
           Label{&S::takeDamageTextFormat, "take_damage_text_format", "Takes {0} damage"},
           Label{&S::restoreHpTextFormat, "restore_hp_text_format", "Restores {0} HP"},
           Label{&S::applyEffectFailedTextFormat, "apply_effect_failed_text_format", "{0} will not take hold"},
           Label{&S::effectMergeTextFormat, "effect_merge_text_format", "Merges into the present {0}"},
           Label{&S::buffsNotCoexistTextFormat, "buffs_not_coexist_text_format",
                 "Spends “{0}” to lower the power of “{1}”: the two cannot coexist."},
           Label{&S::spellNameLinePrefixTextFormat, "spell_name_line_prefix_text_format", "{0}: "},
           Label{&S::spellsInteractLinePrefixTextFormat, "spells_interact_line_prefix_text_format", "{0}: "},
           Label{&S::hasteBurnWoodTextFormat, "haste_burn_wood_text_format", "Adds power to “{0}”; “{1}” is gone."},
           Label{&S::flameBurnWoodTextFormat, "flame_burn_wood_text_format", "Deals fire damage; “{0}” is gone."},
           Label{&S::shieldBlockMultiCastsTextFormat, "shield_block_multi_casts_text_format", "{1}/{0} waves blocked"},
           Label{&S::shieldBlockMultiCastsLeftTextFormat, "shield_block_multi_casts_left_text_format",
                 "{0} waves hit the opponent"},
           Label{&S::barrierReduceMultiCastsTextFormat, "barrier_reduce_multi_casts_text_format",
                 "Reduces {1}/{0} waves"},
           Label{&S::effectWorkBarrierPowerMax, "effect_work_barrier_power_max", "Suffocation"},
           Label{&S::effectWorkHastePowerMax, "effect_work_haste_power_max", "Fire out of control"},
           Label{&S::effectWorkShieldPowerMax, "effect_work_shield_power_max", "Shield throw"},
           Label{&S::effectWorkTreePowerMax, "effect_work_tree_power_max", "Poison fruit"},
           Label{&S::effectWorkThornPowerMax, "effect_work_thorn_power_max", "Fruit of life"},
           Label{&S::creatureEffectTextFormat, "creature_effect_text_format", "{0}'s {1}"},
           Label{&S::creatureTakeDamageTextFormat, "creature_take_damage_text_format", "{0} takes {1} damage."},
           Label{&S::creatureRestoreHpTextFormat, "creature_restore_hp_text_format", "{0} restores {1} HP."},
           Label{&S::effectWorksSentence, "effect_works_sentence", "{0} takes effect."},
           Label{&S::effectWorkedSentence, "effect_worked_sentence", "{0}: {1}."},
           Label{&S::shieldBlockSentence, "shield_block_sentence", "{0} blocks the hit."},
           Label{&S::shieldBlockFailedSentence, "shield_block_failed_sentence", "The hit breaks through {0}."},
           Label{&S::fireMeltMetalSentence, "fire_melt_metal_sentence", "Fire melts {0}."},
           Label{&S::hasteExtinguishSentence, "haste_extinguish_sentence", "{0} is put out."},
           Label{&S::fireBurnWoodSentence, "fire_burn_wood_sentence", "Fire burns {0} away."},
           Label{&S::fireFuelSentence, "fire_fuel_sentence", "The flame fans {0}."},
           Label{&S::swordCutWoodSentence, "sword_cut_wood_sentence", "Metal cuts {0}."},
           Label{&S::woodCompeteSentence, "wood_compete_sentence", "{0} loses out in the competing growth."},
           Label{&S::woodAbsorbWaterSentence, "wood_absorb_water_sentence", "{0} drinks the water and grows."},
           Label{&S::barrierBreakByWoodSentence, "barrier_break_by_wood_sentence", "Wood breaks {0}."},
           Label{&S::barrierWateringToMudSentence, "barrier_watering_to_mud_sentence", "Water washes {0} to mud."},
           Label{&S::barrierAbsorbSandstormSentence, "barrier_absorb_sandstorm_sentence",
                 "{0} takes in the sand's power."},
           Label{&S::powerMaxSentence, "power_max_sentence", "{0} overloads."},
           Label{&S::effectWorkBarrierPowerMaxSentence, "effect_work_barrier_power_max_sentence",
                 "{0} suffocates its owner."},
           Label{&S::effectWorkHastePowerMaxSentence, "effect_work_haste_power_max_sentence",
                 "{0} burns out of control."},
           Label{&S::effectWorkShieldPowerMaxSentence, "effect_work_shield_power_max_sentence",
                 "{0} flies at the opponent."},
           Label{&S::effectWorkTreePowerMaxSentence, "effect_work_tree_power_max_sentence", "{0} bears poison fruit."},
           Label{&S::effectWorkThornPowerMaxSentence, "effect_work_thorn_power_max_sentence",
                 "{0} bears the fruit of life."},
           Label{&S::thawSentence, "thaw_sentence", "{0} thaws."},
           Label{&S::damageReductionSentence, "damage_reduction_sentence", "{0} takes {1} off the hit."},
           Label{&S::turnsGainedSentence, "turns_gained_sentence", "{0} adds {1} to the turns."},
           Label{&S::turnsLostSentence, "turns_lost_sentence", "{0} takes {1} off the turns."},
       }) {
    // This has to be a reference: the next statement reads the field's Chinese default and then
    // replaces that same field, and a copy would leave the storage untouched. The default is read
    // as an argument, before the assignment overwrites it.
    LocalizedText& text = storage->*label.field;
    text = MakeText(resources, std::string("spell_text_") + label.name,
                    label.chinese ? label.chinese : text.defaultText, label.english);
  }

  auto* format = resources.CreateAt<SpellTextFormat>(SpellTextFormat::kResourcesPath, SpellTextFormat::kResourcesPath);
  format->positiveColor = MakeColor(resources, "text_positive", Rgb(0x4D, 0xD9, 0x59));
  format->negativeColor = MakeColor(resources, "text_negative", Rgb(0xF2, 0x4D, 0x40));
}

}  // namespace

// The impacts have to come before spells and effects, since both are given pointers to them.
// RegisterSpells also finishes the shield impact by giving it the throw spell, so the impacts are
// not complete until it has run.
void RegisterRulesContent(Resources& resources) {
  RegisterElements(resources);
  const Impacts impacts = RegisterImpacts(resources);
  RegisterSpells(resources, impacts);
  RegisterEffects(resources, impacts);
  RegisterSpellTexts(resources);
  // Nothing is set on the cast settings, which keep the defaults of their class; the call is there
  // so that the asset exists at its path.
  resources.CreateAt<CreatureActionCastSpellSettings>(CreatureActionCastSpellSettings::kResourcePath, "cast_spell");
}

// The result is built anew on every call and returned by value. A caller that walks its
// Dictionary() keeps it in a local first, as the rules screen does, so that the map outlives the
// loop.
SpellCaster::SpellGroupByElements MageSpellGroups() {
  SpellCaster::SpellGroupByElements groups;
  // Takes the spell for the opponent first and the one for oneself second. Both arguments have the
  // same type, so the wrong order compiles and puts an attack in the back row.
  const auto group = [](SpellType out, SpellType in) {
    return SpellCaster::SpellGroup{SpellSetting::GetBySpellType(out), SpellSetting::GetBySpellType(in)};
  };
  // Five elements with two spells each make the ten spells of the board. The thrown shield is left
  // out, because an overloaded shield casts it and no run of tiles does.
  groups.SetKeyValue(ElementType::Metal, group(SpellType::MetalOutSword, SpellType::MetalInShield));
  groups.SetKeyValue(ElementType::Wood, group(SpellType::WoodOutThorn, SpellType::WoodInTree));
  groups.SetKeyValue(ElementType::Water, group(SpellType::WaterOutWave, SpellType::WaterInRain));
  groups.SetKeyValue(ElementType::Fire, group(SpellType::FireOutFlame, SpellType::FireInHaste));
  groups.SetKeyValue(ElementType::Earth, group(SpellType::EarthOutSandstorm, SpellType::EarthInBarrier));
  return groups;
}

// Goes from the element to its info, and from the info's lower-case name to the text:
// ElementType::Metal has the info "metal", whose legend is loaded as "element_legend_metal" from
// the texts folder.
LocalizedText ElementLegendText(ElementType element) {
  const ElementInfo* info = ElementInfo::GetByElementType(element);
  // An element without an info gets an empty text, where the name() call below would read through
  // a null pointer. The rules screen counts on this, as it builds the label even when the info is
  // missing.
  if (!info) return LocalizedText();
  return LocalizedText(engine::World::Current().resources().Load<LocalizationTextAsset>(
      std::string(kTextsFolder) + "/" + kElementLegendPrefix + info->name()));
}

// Every call makes a new object in the current world, so it belongs once in the building of a duel
// scene, after the spell texts are registered.
GameResources* CreateGameResources() {
  engine::World& world = engine::World::Current();
  engine::GameObject* object = world.CreateGameObject(GameResources::kTag);
  // Creating the object with this constant only names it; the tag is set separately, so that the
  // object can also be found by tag.
  object->SetTag(GameResources::kTag);
  auto* resources = object->AddComponent<GameResources>();
  resources->spellLocalizedTextStorage = world.resources().Load<SpellLocalizedTextStorage>(kSpellTextStoragePath);
  return resources;
}

}  // namespace wx

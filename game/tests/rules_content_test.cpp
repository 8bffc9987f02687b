/*
 * Checks the game's rules content as it is registered: the spell table, the elements, the effect
 * settings and the texts in Chinese and English. The fixture registers the content into a fresh
 * world before each test, and the tests then read it through the same static lookups the rules
 * use. Some tests also create the game resources, which the spell text storage is normally found
 * through; one leaves them out on purpose to check the fallback. The expected values are written
 * out here, so a change to a number or a wording in the content has to be made in these tables
 * too.
 */
#include "game/rules_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "duel/creature_action_cast_spell_settings.h"
#include "duel/game_resources.h"
#include "engine/testing/fixture.h"
#include "game/content_texts.h"
#include "game/game_content.h"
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

namespace wx {
namespace {

using Language = LocalizationLanguageTypes;

class RulesContentTest : public engine::testing::EngineTest {
 protected:
  // Registered before the test body runs, because the lookups by type or index, even those inside
  // a test's own table, find nothing without it.
  RulesContentTest() { RegisterGameContent(world()); }

  // Every text a player reads of this content has both wordings, the Chinese one as its default.
  static void ExpectTranslated(const LocalizedText& text, const std::string& what) {
    // Stops this check only: a text without an asset is reported under its name, and the test goes
    // on to the next one.
    ASSERT_TRUE(text.textAsset) << what;
    for (const Language language : {Language::Chinese, Language::English}) {
      // An exact search, so a missing language is reported instead of being hidden by another
      // language's wording.
      const LocalizationText::TextByLanguage* record =
          translations::FindExact(text.textAsset->textByLanguages, language);
      ASSERT_TRUE(record) << what << " in " << engine::EnumToString(language);
      EXPECT_FALSE(record->RawText().empty()) << what << " in " << engine::EnumToString(language);
    }
    // The default has to repeat the Chinese wording, so the two must be changed together.
    EXPECT_EQ(text.defaultText, text.ToString(Language::Chinese)) << what;
    // Equal wordings count as a translation that was forgotten. Texts meant to be the same in both
    // languages cannot go through this check.
    EXPECT_NE(text.ToString(Language::English), text.ToString(Language::Chinese)) << what;
  }
};

TEST_F(RulesContentTest, TheSpellTableListsEachSpellTypeAtItsPositionAndTheShieldThrowAfterThem) {
  struct Case {
    SpellType type;
    const char* name;
    ElementType element;
    TacticsType tactics;
    // A reference, since a type_info cannot be copied; the objects that typeid gives live as long
    // as the program.
    const std::type_info& impact;
  };
  using E = ElementType;
  using T = TacticsType;
  // Ten spells, two for each element: one cast inwards and one outwards. A new spell type needs a
  // row here, or nothing checks it.
  const std::vector<Case> cases{
      {SpellType::EarthInBarrier, "earth_in_barrier", E::Earth, T::Defence, typeid(SpellImpactBarrier)},
      {SpellType::EarthOutSandstorm, "earth_out_sandstorm", E::Earth, T::Attack, typeid(SpellImpactSandstorm)},
      {SpellType::FireInHaste, "fire_in_haste", E::Fire, T::Enhance, typeid(SpellImpactBlazingSpeed)},
      {SpellType::FireOutFlame, "fire_out_flame", E::Fire, T::Attack, typeid(SpellImpactFireball)},
      {SpellType::MetalInShield, "metal_in_shield", E::Metal, T::Defence, typeid(SpellImpactShield)},
      {SpellType::MetalOutSword, "metal_out_sword", E::Metal, T::Attack, typeid(SpellImpactSword)},
      {SpellType::WaterInRain, "water_in_rain", E::Water, T::Heal, typeid(SpellImpactWaterOfLife)},
      {SpellType::WaterOutWave, "water_out_wave", E::Water, T::Attack, typeid(SpellImpactWaterBullet)},
      {SpellType::WoodInTree, "wood_in_tree", E::Wood, T::Heal, typeid(SpellImpactHealVine)},
      {SpellType::WoodOutThorn, "wood_out_thorn", E::Wood, T::Weaken, typeid(SpellImpactSpikyVine)},
  };
  for (const Case& c : cases) {
    SpellSetting* spell = SpellSetting::GetBySpellType(c.type);
    ASSERT_TRUE(spell) << engine::EnumToString(c.type);
    EXPECT_EQ(spell->name(), c.name);
    EXPECT_EQ(spell->SpellType(), c.type);
    EXPECT_EQ(spell->elementType, c.element) << c.name;
    EXPECT_EQ(spell->tacticsType, c.tactics) << c.name;
    const SpellImpactScript* impact = spell->impactScript.get();
    ASSERT_TRUE(impact) << c.name;
    // Applied to the object and not to the pointer, typeid gives the actual class. An impact of a
    // derived class would fail, which a dynamic_cast would let through.
    EXPECT_EQ(typeid(*impact), c.impact) << c.name;
    // The impact must point back to the spell that holds it; an impact shared between two spells
    // would fail for one of them.
    EXPECT_EQ(impact->Spell(), spell) << c.name;
    ExpectTranslated(spell->title, c.name);
    ExpectTranslated(spell->descriptionFormat, std::string(c.name) + " description");
  }

  // The ten spell types take positions 0 to 9, so the shield throw is at 10 and has no type of its
  // own to be found by. It is reached by position, or through the shield that throws it.
  SpellSetting* shieldThrow = SpellSetting::GetAt(10);
  ASSERT_TRUE(shieldThrow);
  EXPECT_EQ(shieldThrow->elementType, ElementType::Metal);
  EXPECT_TRUE(shieldThrow->IsOffensive());
  EXPECT_TRUE(dynamic_cast<SpellImpactShieldPowerMax*>(shieldThrow->impactScript.get()));
  // The metal shield must refer to this same object and not to an equal copy. The cast is
  // unchecked; the test above has established that the impact is a SpellImpactShield.
  EXPECT_EQ(static_cast<SpellImpactShield*>(SpellSetting::GetBySpellType(SpellType::MetalInShield)->impactScript.get())
                ->powerMaxShieldAttackSpell,
            shieldThrow);
  ExpectTranslated(shieldThrow->title, "shield throw");
  // Past the last spell the lookup gives null, which also fixes the table's length at eleven.
  EXPECT_EQ(SpellSetting::GetAt(11), nullptr);
}

// The water spells land once per power point, as their texts count them.
TEST_F(RulesContentTest, TheWaterSpellsCastOncePerPowerPointAndTheOthersOnce) {
  // A spell without a bonus has power 3, so these bonuses cover the powers from 3 to 7. Positions
  // 0 to 9 leave out the shield throw.
  for (int bonusPower = 0; bonusPower <= 4; ++bonusPower)
    for (int at = 0; at < 10; ++at) {
      SpellSetting* spell = SpellSetting::GetAt(at);
      // No caster and no target: the power and the number of casts come from the spell and the
      // bonus alone.
      const SpellCastInfo cast(nullptr, nullptr, spell, bonusPower);
      const bool water = spell->elementType == ElementType::Water;
      // With a bonus of 2, a water spell has power 5 and is cast 5 times; any other spell is still
      // cast once.
      EXPECT_EQ(cast.CastsCount(), water ? cast.Power() : 1) << spell->name() << " at " << cast.Power();
    }
}

// The numbers of a cast of power 5 in the descriptions: the content's impacts at their values;
// the water spells' previews add up their casts.
TEST_F(RulesContentTest, TheDescriptionsGiveEachSpellsNumbersAtItsPower) {
  // Needed before the descriptions are read, because they take words such as "Final damage" from
  // the spell text storage, which is looked up through the game resources.
  CreateGameResources();
  struct Case {
    SpellType type;
    const char* text;
  };
  // The numbers follow from power 5. The waves, for example, count 5 at 3 damage each, so 15 in
  // all, and the preview line under them has to come to the same total.
  for (const Case& c : {
           Case{SpellType::EarthInBarrier,
                "Earth covers you for <b>8</b> rounds: every hit you take is reduced by its power + 3."},
           Case{SpellType::EarthOutSandstorm, "A sandstorm deals <b>13</b> earth damage to the opponent."},
           Case{SpellType::FireInHaste, "Fire speeds you up for <b>8</b> rounds: <b>1</b> more turn every round."},
           Case{SpellType::FireOutFlame, "A flame deals <b>16</b> fire damage to the opponent."},
           Case{SpellType::MetalInShield,
                "A metal shield for <b>8</b> rounds with a defence of its power + 5: it blocks every hit that deals "
                "no more, and each block costs it 1 power."},
           Case{SpellType::MetalOutSword, "A sword deals <b>14</b> metal damage to the opponent and cuts its vines."},
           Case{SpellType::WaterInRain,
                "<b>5</b> showers of rain, each restoring <b>3</b> HP, <b>15</b> in all.\nFinal HP restored 15"},
           Case{SpellType::WaterOutWave,
                "<b>5</b> waves, each dealing <b>3</b> water damage, <b>15</b> in all.\nFinal damage 15"},
           Case{SpellType::WoodInTree,
                "A tree of life for <b>8</b> rounds: at the end of each of your rounds it restores as much HP as its "
                "power."},
           Case{SpellType::WoodOutThorn,
                "Thorns grow on the opponent for <b>8</b> rounds: at the end of each of its rounds they prick it for "
                "their power, and at the start it has 1 turn fewer."},
       }) {
    SpellSetting* spell = SpellSetting::GetBySpellType(c.type);
    // The bonus of 2 on the base power of 3 makes the 5 that the texts above are written for.
    EXPECT_EQ(SpellCastInfo(nullptr, nullptr, spell, 2).Description(), c.text) << spell->name();
  }
  // The shield throw's text has no numbers, so it reads the same whatever the power.
  EXPECT_EQ(SpellCastInfo(nullptr, nullptr, SpellSetting::GetAt(10), 7).Description(), "Flying shield attack");
  // Asked of the spell itself, with no cast, the text uses the base power: 3 waves of 3 damage, 9
  // in all.
  EXPECT_EQ(SpellSetting::GetBySpellType(SpellType::WaterOutWave)->Description(),
            "<b>3</b> waves, each dealing <b>3</b> water damage, <b>9</b> in all.\nFinal damage 9");
}

TEST_F(RulesContentTest, EachElementHasItsAssetAndItsInAndOutSpells) {
  auto* caster = Make("Mage")->AddComponent<SpellCaster>();
  // The caster finds its spells by element through these groups, so they must be set before the
  // first lookup.
  caster->spellGroupByElements = MageSpellGroups();
  // Goes through the enum itself, so an element added later is checked without a change here.
  for (const ElementType element : engine::EnumValues<ElementType>()) {
    const std::string name = engine::EnumToString(element);
    ElementInfo* info = ElementInfo::GetByElementType(element);
    ASSERT_TRUE(info) << name;
    ExpectTranslated(info->title, name);
    EXPECT_TRUE(info->paletteColor) << name;
    EXPECT_TRUE(info->activeSound.Clip()) << name;

    // The flag chooses between the element's two spells: false for the one cast inwards, true for
    // the one cast outwards.
    SpellSetting* in = caster->GetSpellByElement(element, false);
    SpellSetting* out = caster->GetSpellByElement(element, true);
    ASSERT_TRUE(in && out) << name;
    EXPECT_EQ(in->elementType, element);
    EXPECT_EQ(out->elementType, element);
    // The inward spells are the ones that shield, heal or speed up the caster; the outward ones
    // are aimed at the opponent. Swapped entries in a group would fail here and at the names
    // below.
    EXPECT_FALSE(in->IsOffensive()) << in->name();
    EXPECT_TRUE(out->IsOffensive()) << out->name();
    EXPECT_NE(in->name().find("_in_"), std::string::npos);
    EXPECT_NE(out->name().find("_out_"), std::string::npos);
  }
  // A lookup that falls back on something may still return a value and only warn, so the log has
  // to be free of warnings as well.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

TEST_F(RulesContentTest, EveryEffectKindHasItsSettingWithTheSpellThatMakesIt) {
  struct Case {
    EffectType type;
    // The spell whose impact makes the effect, or null for an effect that has no impact script.
    SpellSetting* spell;
    SpellSetting::SpellImpactType impactType;
    EffectPowerLossTime powerLossTime;
  };
  using Impact = SpellSetting::SpellImpactType;
  using Loss = EffectPowerLossTime;
  // Looked up while the table is built, which works because the fixture has already registered the
  // content.
  const auto spell = [](SpellType type) { return SpellSetting::GetBySpellType(type); };
  // Shield and Barrier lose power at the start of a round, the others at its end. Damage and
  // Frozen have no spell behind them.
  for (const Case& c : {
           Case{EffectType::Damage, nullptr, Impact::SingleHit, Loss::RoundEnd},
           Case{EffectType::Heal, spell(SpellType::WaterInRain), Impact::SingleHit, Loss::RoundEnd},
           Case{EffectType::Shield, spell(SpellType::MetalInShield), Impact::SingleHit, Loss::RoundStart},
           Case{EffectType::SpikyVine, spell(SpellType::WoodOutThorn), Impact::SingleHit, Loss::RoundEnd},
           Case{EffectType::BlazingSpeed, spell(SpellType::FireInHaste), Impact::InsideOut, Loss::RoundEnd},
           // Its round-start effects never run while frozen.
           Case{EffectType::Frozen, nullptr, Impact::SingleHit, Loss::RoundEnd},
           Case{EffectType::Barrier, spell(SpellType::EarthInBarrier), Impact::InsideOut, Loss::RoundStart},
           Case{EffectType::HealVine, spell(SpellType::WoodInTree), Impact::InsideOut, Loss::RoundEnd},
       }) {
    const std::string name = engine::EnumToString(c.type);
    EffectSetting* setting = EffectSetting::GetByEffectType(c.type);
    ASSERT_TRUE(setting) << name;
    const SpellImpactScript* impact = setting->spellImpactScript.get();
    // A setting without an impact counts as having no spell, so one comparison serves both kinds.
    // The spells are compared as objects, not by name.
    EXPECT_EQ(impact ? impact->Spell() : nullptr, c.spell) << name;
    EXPECT_EQ(setting->effectImpactType, c.impactType) << name;
    EXPECT_EQ(setting->powerLossTime, c.powerLossTime) << name;
    ExpectTranslated(setting->title, name);
    ExpectTranslated(setting->description, name + " description");
  }
}

TEST_F(RulesContentTest, TheSpellTextsAndCastSettingsAreFoundWithoutAWarning) {
  // Comes before the first Instance call, which would otherwise warn and fall back to another way
  // of finding the storage.
  CreateGameResources();
  SpellLocalizedTextStorage* storage = SpellLocalizedTextStorage::Instance();
  // The instance must be the registered asset itself, not an empty storage made on the spot, whose
  // defaults could pass for content.
  ASSERT_EQ(storage, world().resources().Load<SpellLocalizedTextStorage>(kSpellTextStoragePath));
  using S = SpellLocalizedTextStorage;
  // Pointers to members let one loop check every listed text of the storage. The list is kept by
  // hand: a field added to the storage has to be added here. A failure is reported under the
  // text's own default wording, as the fields have no names at run time.
  for (LocalizedText S::*field : {&S::damage,
                                  &S::finalDamage,
                                  &S::hpRestored,
                                  &S::finalHpRestored,
                                  &S::damageReduction,
                                  &S::actionPoint,
                                  &S::power,
                                  &S::powerMax,
                                  &S::barrierBreakByWood,
                                  &S::barrierWateringToMud,
                                  &S::barrierAbsorbSandstorm,
                                  &S::spellDescBarrierPowerMax,
                                  &S::hasteExtinguish,
                                  &S::fireMeltMetal,
                                  &S::fireBurnWood,
                                  &S::fireFuel,
                                  &S::spellDescHastePowerMax,
                                  &S::shieldBlock,
                                  &S::shieldBlockFailed,
                                  &S::shieldDefense,
                                  &S::shieldPowerMax,
                                  &S::swordCutWood,
                                  &S::woodCompete,
                                  &S::woodAbsorbWater,
                                  &S::spellDescTreePowerMax,
                                  &S::spellDescThornPowerMax,
                                  &S::takeDamageTextFormat,
                                  &S::restoreHpTextFormat,
                                  &S::applyEffectFailedTextFormat,
                                  &S::effectMergeTextFormat,
                                  &S::buffsNotCoexistTextFormat,
                                  &S::hasteBurnWoodTextFormat,
                                  &S::flameBurnWoodTextFormat,
                                  &S::shieldBlockMultiCastsTextFormat,
                                  &S::shieldBlockMultiCastsLeftTextFormat,
                                  &S::barrierReduceMultiCastsTextFormat,
                                  &S::effectWorkBarrierPowerMax,
                                  &S::effectWorkHastePowerMax,
                                  &S::effectWorkShieldPowerMax,
                                  &S::effectWorkTreePowerMax,
                                  &S::effectWorkThornPowerMax})
    ExpectTranslated(storage->*field, (storage->*field).defaultText);
  // The line prefixes read the same in both languages.
  EXPECT_EQ(storage->spellNameLinePrefixTextFormat.ToString(Language::English), "{0}: ");
  // The prefixes are checked apart from the list, because the check used there demands two
  // different wordings.
  EXPECT_EQ(storage->spellsInteractLinePrefixTextFormat.ToString(Language::Chinese), "{0}: ");
  // The Chinese wordings are the storage's own defaults.
  EXPECT_EQ(storage->shieldBlock.ToString(Language::Chinese), "格挡");
  // Asks for English by name, so the result does not hang on the current language.
  EXPECT_EQ(storage->shieldBlock.ToString(Language::English), "Blocked");

  // The colour tags are part of the text, so the expected strings hold them in full, with the
  // alpha at the end.
  EXPECT_EQ(SpellTextFormat::Positive("good"), "<color=#4DD959FF>good</color>");
  EXPECT_EQ(SpellTextFormat::Negative("bad"), "<color=#F24D40FF>bad</color>");
  EXPECT_TRUE(CreatureActionCastSpellSettings::Instance());
  // Comes last, so that it covers the lookups made by all the checks above.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

// A scene without game resources still reads the content's texts, in the current language; the
// lookup warns of the missing game resources.
TEST_F(RulesContentTest, WithoutGameResourcesTheSpellTextsAreTheContentsInTheCurrentLanguage) {
  // No game resources have been created in this test, so the lookup has to take its other way.
  SpellLocalizedTextStorage* storage = SpellLocalizedTextStorage::Instance();
  // Even then it gives the registered asset, so the texts are the content's and not those of a
  // blank object.
  EXPECT_EQ(storage, world().resources().Load<SpellLocalizedTextStorage>(kSpellTextStoragePath));
  EXPECT_EQ(storage->finalHpRestored.ToString(Language::English), "Final HP restored");
  // The wording must match the logged line letter for letter, spelling included.
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "Faild to get instance from GameResources! autoCreatedInstance will be used."));
  // This second warning would mean that a new storage had been made instead of the registered one
  // being found.
  EXPECT_FALSE(logs().Has(engine::LogType::Warning, "autoCreatedInstance is created."));
}

TEST_F(RulesContentTest, EveryTextAssetHoldsBothLanguages) {
  // Loads whatever lies in the folder, so a new text asset is checked without being listed here.
  const std::vector<LocalizationTextAsset*> texts = world().resources().LoadAll<LocalizationTextAsset>(kTextsFolder);
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(texts.empty());
  for (const LocalizationTextAsset* text : texts)
    for (const Language language : {Language::Chinese, Language::English}) {
      const LocalizationText::TextByLanguage* record = translations::FindExact(text->textByLanguages, language);
      // The record is tested before its text is read, so a missing language fails with the asset's
      // name instead of crashing.
      EXPECT_TRUE(record && !record->RawText().empty()) << text->name() << " in " << engine::EnumToString(language);
    }
}

}  // namespace
}  // namespace wx

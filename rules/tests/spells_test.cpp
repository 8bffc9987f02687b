/*
 * Follows a run of matched tiles to the spell it casts: the tile count gives the power, the row
 * picks the spell, and the spell's tactics pick the target. The rest covers the table of listed
 * spells, searched by position, id, impact script or short id, and the casts queued on a
 * creature's action controller. The fixture's spells are listed in the order they are created, so
 * the order of its members is part of what the tests expect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "engine/testing/fixture.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class SpellsTest : public engine::testing::EngineTest {
 protected:
  SpellsTest() {
    caster->opponent = opponent;
    // The pair holds the outward spell first and the inward one second. Row 0 casts the inward
    // spell, here the tree, and the rows above 0 cast the outward one, here the thorn.
    casterSpells->spellGroupByElements.SetKeyValue(ElementType::Wood, {thorn, tree});
  }
  SpellSetting* MakeSpell(const std::string& name, TacticsType tactics) {
    auto* spell = world().resources().CreateAt<SpellSetting>("Spells/" + name, name);
    spell->tacticsType = tactics;
    return spell;
  }
  // The cast is unchecked, so this holds while cast actions are all the tests queue. With no
  // action yet the null pointer passes through as null.
  CreatureActionCastSpell* LastCast(Creature* creature) {
    return static_cast<CreatureActionCastSpell*>(creature->ActionController().LastAction());
  }

  // Members are initialised in the order they are declared, so the tree gets index 0 and the thorn
  // index 1. Swapping these two lines would break the tests that rely on load order.
  SpellSetting* tree = MakeSpell("wood_in_tree", TacticsType::Heal);
  SpellSetting* thorn = MakeSpell("wood_out_thorn", TacticsType::Attack);
  Creature* caster = Make("Caster")->AddComponent<Creature>();
  Creature* opponent = Make("Opponent")->AddComponent<Creature>();
  SpellCaster* casterSpells = caster->gameObject()->AddComponent<SpellCaster>();
};

TEST_F(SpellsTest, ARunCastsTheCurvesCountOfCastsAndSharesItsPowerAmongThem) {
  struct Case {
    float curveValue;
    int bonusPower;
    int casts;
    int eachCastPower;
  };
  // The curve's value is cut down to a whole number and is at least 1: 1.99 gives 1, 3.7 gives 3,
  // and 0 or -3 still give 1. The power is then divided without remainder: 7 over 2 casts is 3
  // each, 3 over 3 casts is 1.
  for (const Case& c :
       {Case{1.99f, 4, 1, 7}, Case{2.0f, 4, 2, 3}, Case{0, 4, 1, 7}, Case{-3, 0, 1, 3}, Case{3.7f, 0, 3, 1}}) {
    // A constant curve makes the count independent of the power, so each case tests the rounding
    // alone.
    thorn->castsByPower = engine::AnimationCurve::Constant(1, 7, c.curveValue);
    const SpellCastInfo cast(caster, opponent, thorn, c.bonusPower);
    EXPECT_EQ(cast.CastsCount(), c.casts) << c.curveValue;
    EXPECT_EQ(cast.EachCastPower(), c.eachCastPower) << c.curveValue;
  }
  // Nothing caps the power at the longest run's.
  EXPECT_EQ(SpellCastInfo(caster, opponent, thorn, 10).Power(), 13);
  EXPECT_EQ(SpellCastInfo(caster, opponent, nullptr, 0).CastsCount(), 1);
}

TEST_F(SpellsTest, ARunOfTilesBecomesTheCastOfItsRowsSpell) {
  struct Case {
    int tiles;
    int row;
    SpellSetting* spell;
    Creature* target;
    int bonusPower;
    int power;
  };
  // The bonus is the number of tiles beyond 3 and never negative: 7 tiles give bonus 4 and power
  // 7, while 2 tiles give bonus 0 and still power 3.
  for (const Case& c : {Case{3, 0, tree, caster, 0, 3}, Case{7, 1, thorn, opponent, 4, 7},
                        Case{2, 1, thorn, opponent, 0, 3}, Case{5, 2, thorn, opponent, 2, 5}}) {
    const auto cast = casterSpells->ElementsToSpellCastInfo(ElementType::Wood, c.tiles, c.row);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->Spell(), c.spell) << c.tiles << " in row " << c.row;
    EXPECT_EQ(cast->Source, caster);
    EXPECT_EQ(cast->Target, c.target);
    EXPECT_EQ(cast->bonusPower, c.bonusPower);
    EXPECT_EQ(cast->Power(), c.power);
  }
  // The tree comes first here, although the pair in the table holds the thorn first.
  EXPECT_THAT(casterSpells->AllSpells(), ElementsAre(tree, thorn));
}

TEST_F(SpellsTest, OffensiveSpellsAimAtTheOpponentAndTheOthersAtTheCaster) {
  struct Case {
    TacticsType tactics;
    bool offensive;
  };
  for (const Case& c :
       {Case{TacticsType::Attack, true}, Case{TacticsType::Weaken, true}, Case{TacticsType::Defence, false},
        Case{TacticsType::Heal, false}, Case{TacticsType::Enhance, false}}) {
    thorn->tacticsType = c.tactics;
    EXPECT_EQ(thorn->IsOffensive(), c.offensive) << engine::EnumToString(c.tactics);
    // Row 1 keeps choosing the thorn, so a change of target comes from its tactics alone.
    EXPECT_EQ(casterSpells->ElementsToSpellCastInfo(ElementType::Wood, 3, 1)->Target, c.offensive ? opponent : caster)
        << engine::EnumToString(c.tactics);
    // This second way to cast must choose the same target. Each pass queues one more action, so
    // the last one belongs to the current case, and bonus 1 makes power 4.
    thorn->CastBy(caster, 1);
    EXPECT_EQ(LastCast(caster)->Target, c.offensive ? opponent : caster) << engine::EnumToString(c.tactics);
    EXPECT_EQ(LastCast(caster)->spellInfo->Power(), 4);
  }
}

// Casting the table's first spell in place of a missing one would cast a wrong spell in the
// player's name: the run casts nothing.
TEST_F(SpellsTest, AnElementWithoutItsSpellCastsNothing) {
  casterSpells->spellGroupByElements.SetKeyValue(ElementType::Metal, {nullptr, tree});
  // Fire has no entry at all, while Metal has one with an empty outward place. Both give null and
  // a warning; the inward Metal lookup succeeds and logs nothing.
  EXPECT_EQ(casterSpells->ElementsToSpellCastInfo(ElementType::Fire, 3, 1), nullptr);
  EXPECT_EQ(casterSpells->GetSpellByElement(ElementType::Metal, true), nullptr);
  EXPECT_EQ(casterSpells->GetSpellByElement(ElementType::Metal, false), tree);
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      ElementsAre("Caster (SpellCaster) cannot get spell: elementType = Fire, isOut = True! No spell is returned.",
                  "Caster (SpellCaster) cannot get spell: elementType = Metal, isOut = True! No spell is returned."));
}

TEST_F(SpellsTest, TheSpellTableListsTheSpellsInLoadOrder) {
  auto* shieldImpact = world().resources().Create<SpellImpactShield>("shield impact");
  thorn->impactScript = shieldImpact;
  EXPECT_EQ(SpellSetting::Default(), tree);
  EXPECT_EQ(SpellSetting::GetAt(1), thorn);
  EXPECT_EQ(SpellSetting::GetAt(2), nullptr);
  EXPECT_EQ(SpellSetting::GetAt(-1), nullptr);
  // A spell's type is its place in the table, not its id: the thorn stands at index 1 and so
  // answers to the type with that value.
  EXPECT_EQ(SpellSetting::GetBySpellType(SpellType::EarthOutSandstorm), thorn);
  EXPECT_EQ(thorn->SpellType(), SpellType::EarthOutSandstorm);
  EXPECT_EQ(SpellSetting::GetById("wood_in_tree"), tree);
  // Ids are compared with case, unlike the text given to the short id search.
  EXPECT_EQ(SpellSetting::GetById("Wood_in_tree"), nullptr);
  EXPECT_EQ(SpellSetting::GetByImpactScript(shieldImpact), thorn);
  EXPECT_EQ(shieldImpact->Spell(), thorn);
  EXPECT_EQ(world().resources().Create<SpellImpactShield>("unused")->Spell(), nullptr);
  EXPECT_EQ(thorn->Index(), 1);
  // Created without a path, this spell is not in the table and has no index.
  EXPECT_EQ(world().resources().Create<SpellSetting>("not listed")->Index(), -1);
  EXPECT_EQ(SpellCastInfo(caster, opponent, nullptr, 0).ToString(), "null p3");
  thorn->title = LocalizedText("Thorn");
  EXPECT_EQ(SpellCastInfo(caster, opponent, thorn, 2).ToString(), "Thorn p5");
}

using EmptySpellTableTest = engine::testing::EngineTest;

// Runs on the bare engine fixture, where no spell is created, so each lookup has to cope with an
// empty table.
TEST_F(EmptySpellTableTest, HasNoSpellAtAll) {
  EXPECT_EQ(SpellSetting::Default(), nullptr);
  EXPECT_EQ(SpellSetting::GetById("wood_in_tree"), nullptr);
  EXPECT_EQ(SpellSetting::FindByShortId("tree"), nullptr);
}

TEST_F(SpellsTest, AShortIdIsFoundInALowerCasedText) {
  auto* fireBall = MakeSpell("fire_out_Ball", TacticsType::Attack);
  // The short id is what follows the last underscore, or the whole id when there is none.
  EXPECT_EQ(tree->ShortId(), "tree");
  EXPECT_EQ(MakeSpell("sword", TacticsType::Attack)->ShortId(), "sword");
  EXPECT_EQ(SpellSetting::FindByShortId("How to grow a TREE"), tree);
  // Both short ids occur in this text; the tree wins because it is listed first, not because of
  // where it stands in the text.
  EXPECT_EQ(SpellSetting::FindByShortId("thorns and trees"), tree);
  EXPECT_EQ(SpellSetting::FindByShortId("Sword"), SpellSetting::GetById("sword"));
  // Short ids are compared as they are: one with a capital never matches the lowered text.
  EXPECT_EQ(fireBall->ShortId(), "Ball");
  EXPECT_EQ(SpellSetting::FindByShortId("Ball"), nullptr);
  // An empty text contains no short id, so it must not fall back to the first spell.
  EXPECT_EQ(SpellSetting::FindByShortId(""), nullptr);
}

TEST_F(SpellsTest, ADelayedCastIsQueuedAfterItsDelay) {
  thorn->DelayCastBy(caster, 2, 0.5f);
  // 0.4 seconds is short of the 0.5 second delay, so nothing is queued yet; the next 0.2 seconds
  // pass it.
  RunFor(0.4f, 0.1f);
  EXPECT_EQ(caster->ActionController().LastAction(), nullptr);
  RunFor(0.2f, 0.1f);
  ASSERT_NE(LastCast(caster), nullptr);
  EXPECT_EQ(LastCast(caster)->spellInfo->Spell(), thorn);
  EXPECT_EQ(LastCast(caster)->Target, opponent);
  EXPECT_EQ(LastCast(caster)->spellInfo->bonusPower, 2);
  // Without a creature nothing happens.
  thorn->CastBy(nullptr, 0);
  thorn->DelayCastBy(nullptr, 0, 0);
  RunFor(0.2f, 0.1f);
  // The count is still the one delayed cast, so neither call with a null creature queued anything,
  // even after its zero delay had time to run out.
  EXPECT_EQ(caster->ActionController().ActionsCount(), 1);
}

}  // namespace
}  // namespace wx

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duel/creature.h"
#include "engine/testing/fixture.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class SpellsTest : public engine::testing::EngineTest {
 protected:
  SpellsTest() {
    caster->opponent = opponent;
    casterSpells->spellGroupByElements.SetKeyValue(ElementType::Wood, {thorn, tree});
  }
  SpellSetting* MakeSpell(const std::string& name, TacticsType tactics) {
    auto* spell = world().resources().CreateAt<SpellSetting>("Spells/" + name, name);
    spell->tacticsType = tactics;
    return spell;
  }

  SpellSetting* tree = MakeSpell("wood_in_tree", TacticsType::Heal);
  SpellSetting* thorn = MakeSpell("wood_out_thorn", TacticsType::Attack);
  Creature* caster = Make("Caster")->AddComponent<Creature>();
  Creature* opponent = Make("Opponent")->AddComponent<Creature>();
  SpellCaster* casterSpells = caster->gameObject()->AddComponent<SpellCaster>();
};

TEST_F(SpellsTest, TheCastCountIsTheCurveAtThePowerTruncatedAndAtLeastOne) {
  struct Case {
    float curveValue;
    int casts;
  };
  for (const Case& c : {Case{1.99f, 1}, Case{2.0f, 2}, Case{0, 1}, Case{-3, 1}, Case{3.7f, 3}}) {
    thorn->castsByPower = engine::AnimationCurve::Constant(1, 7, c.curveValue);
    EXPECT_EQ(SpellCastInfo(caster, opponent, thorn, 4).CastsCount(), c.casts) << c.curveValue;
  }
  EXPECT_EQ(SpellCastInfo(caster, opponent, thorn, 10).Power(), 13);
}

TEST_F(SpellsTest, ARunOfTilesBecomesTheCastOfItsRowsSpell) {
  auto in = casterSpells->ElementsToSpellCastInfo(ElementType::Wood, 3, 0);
  EXPECT_EQ(in->Spell(), tree);
  EXPECT_EQ(in->Target, caster);
  EXPECT_EQ(in->Power(), 3);
  auto out = casterSpells->ElementsToSpellCastInfo(ElementType::Wood, 7, 1);
  EXPECT_EQ(out->Spell(), thorn);
  EXPECT_EQ(out->Source, caster);
  EXPECT_EQ(out->Target, opponent);
  EXPECT_EQ(out->bonusPower, 4);
  EXPECT_EQ(casterSpells->ElementsToSpellCastInfo(ElementType::Wood, 2, 1)->bonusPower, 0);
}

TEST_F(SpellsTest, AnElementWithoutSpellsGivesTheTablesFirstSpell) {
  EXPECT_EQ(casterSpells->GetSpellByElement(ElementType::Fire, true), tree);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Caster (SpellCaster) cannot get spell: elementType = Fire, isOut = True! Default spell is "
                          "returned."));
}

TEST_F(SpellsTest, TheSpellTableListsTheSpellsInLoadOrder) {
  EXPECT_EQ(SpellSetting::GetAt(1), thorn);
  EXPECT_EQ(SpellSetting::GetAt(2), nullptr);
  EXPECT_EQ(SpellSetting::GetAt(-1), nullptr);
  EXPECT_EQ(SpellSetting::GetById("wood_in_tree"), tree);
  EXPECT_EQ(SpellSetting::GetById("Wood_in_tree"), nullptr);
  EXPECT_EQ(thorn->Index(), 1);
  EXPECT_TRUE(thorn->IsOffensive());
  EXPECT_FALSE(tree->IsOffensive());
  EXPECT_EQ(SpellCastInfo(caster, opponent, nullptr, 0).ToString(), "null p3");
}

}  // namespace
}  // namespace wx

// The numbers and shown information of a spell cast and a spell.
#include "presentation/display_syncs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/tests/duel_test.h"
#include "framework/numbers/number_behaviour.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

class DisplaySyncsTest : public duel_test::DuelTest {
 protected:
  // The base class is constructed before this member, so the match is already set up when the
  // spell is made.
  SpellSetting* flame = MakeSpell("FireOutFlame");
};

// Each kind starts at 0 without a cast, then reads a cast made with a bonus of 2. Power 5 fills
// 5/7 of a range up to 7, and the bonus of 2 fills half of a range up to 4.
TEST_F(DisplaySyncsTest, ACastsPowerAndBonusOnTheirRanges) {
  struct Case {
    SpellCastInfoNumberSync::NumberType type;
    float value, progress;
  };
  const Case cases[] = {{SpellCastInfoNumberSync::NumberType::Power, 5, 5.f / 7},
                        {SpellCastInfoNumberSync::NumberType::BonusPower, 2, 0.5f}};
  auto cast = std::make_shared<SpellCastInfo>(player, enemy, flame, 2);
  for (const Case& c : cases) {
    auto* sync = Make("number")->AddComponent<SpellCastInfoNumberSync>();
    sync->numberType = c.type;
    EXPECT_EQ(sync->ValueAsFloat(), 0);
    std::vector<float> changes;
    sync->ValueAsFloatChanged.Add([&](NumberBehaviour*, float delta) { changes.push_back(delta); });
    sync->SetActor(cast);
    // Setting the same cast again must not raise a second change, which is why the list below
    // holds a single entry.
    sync->SetActor(cast);
    EXPECT_EQ(changes, std::vector<float>{c.value}) << "read at once, and once";
    EXPECT_EQ(sync->ValueAsFloat(), c.value);
    EXPECT_FLOAT_EQ(sync->Progress(), c.progress);
  }
}

TEST_F(DisplaySyncsTest, ACastsInformationAndASpellNeverCastByThePlayer) {
  auto* info = Make("info")->AddComponent<SpellCastInfoSync>();
  std::vector<std::string> shown;
  // Both listeners write to one list, so the check also fixes the order: the spell is sent before
  // its caster.
  info->spell.AddListener(
      [&](const engine::Ref<SpellSetting>& spell) { shown.push_back(spell ? spell->name() : "none"); });
  info->sourceCreature.AddListener(
      [&](const engine::Ref<Creature>& creature) { shown.push_back(creature ? creature->name() : "nobody"); });
  auto cast = std::make_shared<SpellCastInfo>(player, enemy, flame, 0);
  info->SetActor(cast);
  EXPECT_EQ(shown, (std::vector<std::string>{"FireOutFlame", "Player"}));

  auto* times = Make("times")->AddComponent<SpellSettingNumberSync>();
  // The number is about a spell, not a cast, so it takes the spell out of the cast it is given.
  // Being handed a cast does not count as casting: the value stays 0.
  times->SetActorBySpellCastInfo(cast.get());
  EXPECT_EQ(times->Actor().get(), flame);
  EXPECT_EQ(times->ValueAsFloat(), 0);
  // This is the largest int. A float cannot hold it exactly and rounds it to 2147483648, the same
  // on both sides of the comparison.
  EXPECT_EQ(times->MaxValueAsFloat(), 2147483647.f);
}

}  // namespace
}  // namespace wx

// The previews of the duel scene's casts against the casts themselves: for every spell a mage
// casts from its board, in a table of duels set up as they stand between two moves, what the
// preview played ahead is what the cast then does in the duel, with its projectiles, waits and
// sequences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/spell_cast_trial.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "game/rules_content.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_factory.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace cast_previews_test {

using Power = SpellCastOutcome::EffectPower;

// How a duel stands before the cast: each side's hit points and durable effects, and the bonus
// power the casts have.
struct Standing {
  const char* name;
  int bonusPower;
  int playerHp;
  std::vector<Power> playerEffects;
  int computerHp;
  std::vector<Power> computerEffects;
};

std::string Text(const SpellCastOutcome& outcome) {
  std::string text;
  for (const SpellCastOutcome::Side* side : {&outcome.caster, &outcome.opponent}) {
    text += engine::Format("hp {0} -> {1} (-{2} +{3}), effects", side->hpBefore, side->hpAfter, side->damageTaken,
                           side->hpRestored);
    for (const Power& effect : side->effectsAfter)
      text += " " + engine::ToText(effect.type) + engine::Format(" {0}", effect.power);
    text += "; ";
  }
  for (const SpellCastOutcome::Work& work : outcome.works)
    text += engine::Format("[{0} {1}: {2}]", work.onCaster ? "caster" : "opponent", engine::ToText(work.effect),
                           work.message);
  return text;
}

class CastPreviewsTest : public engine::testing::EngineTest {
 protected:
  CastPreviewsTest() {
    RegisterGameContent(world());
    EXPECT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
    // The match plays by itself after a second: the player's round.
    RunFor(1.5f);
    rounds = GameController::RoundController();
    const auto& sequence = rounds->CreatureSequence();
    player = sequence.at(0).get();
    computer = sequence.at(1).get();
  }

  void Stand(const Standing& standing) {
    for (auto [creature, hp, effects] : {std::tuple{player, standing.playerHp, &standing.playerEffects},
                                         std::tuple{computer, standing.computerHp, &standing.computerEffects}}) {
      CreatureEffectsManager* manager = creature->Effects();
      const auto reason = std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave);
      while (!manager->DurableEffects().empty()) manager->RemoveEffect(manager->DurableEffects().front(), reason);
      creature->Stats()->SetHpCurrent(hp);
      for (const Power& effect : *effects)
        manager->ApplyEffect(EffectFactory::CreateDurableEffect(effect.type, effect.power), creature, reason);
    }
    // What the effects do to each other on meeting is over before the player moves.
    Settle();
  }
  // Runs the duel until the casts and the effects' sequences have ended, and the overloads and
  // delayed hits after them.
  void Settle() {
    for (float waited = 0; waited < 20 && Busy(); waited += kStep) RunFor(kStep, kStep);
    RunFor(2.5f, kStep);
  }
  bool Busy() {
    for (Creature* creature : {player, computer})
      if (!creature->ActionController().AllComplete() || creature->Effects()->HasWorkingEffect()) return true;
    return false;
  }
  // The outcome as the duel keeps it after the overloads: an effect at its maximum is leaving.
  static SpellCastOutcome Settled(SpellCastOutcome outcome) {
    for (SpellCastOutcome::Side* side : {&outcome.caster, &outcome.opponent})
      std::erase_if(side->effectsAfter, [](const Power& effect) { return effect.power >= Effect::MaxPower; });
    return outcome;
  }

  static constexpr float kStep = 0.1f;
  VsGameRoundController* rounds = nullptr;
  Creature* player = nullptr;
  Creature* computer = nullptr;

  // Every spell of a mage's board, cast by the player in each standing, does what its preview
  // foresaw.
  void ExpectEverySpellForeseen(const std::vector<Standing>& standings) {
    std::vector<SpellSetting*> spells;
    const SpellCaster::SpellGroupByElements groups = MageSpellGroups();
    for (const auto& [element, group] : groups.Dictionary())
      for (SpellSetting* spell : {group.spellIn.get(), group.spellOut.get()}) spells.push_back(spell);
    ASSERT_EQ(spells.size(), 10u);
    for (const Standing& standing : standings)
      for (SpellSetting* spell : spells) {
        SCOPED_TRACE(engine::Format("{0} p{1} in {2}", spell->name(), standing.bonusPower + 3, standing.name));
        Stand(standing);
        Creature* target = spell->IsOffensive() ? computer : player;
        const auto cast = std::make_shared<SpellCastInfo>(player, target, spell, standing.bonusPower);
        const std::optional<SpellCastOutcome> foreseen = TrySpellCast(*cast);
        ASSERT_TRUE(foreseen.has_value());

        const SpellCastRecorder recorder(player, computer);
        player->CastSpell(cast);
        Settle();
        const SpellCastOutcome done = recorder.Outcome();
        EXPECT_EQ(Text(Settled(*foreseen)), Text(Settled(done)));
      }
  }
};

using enum EffectType;

TEST_F(CastPreviewsTest, EverySpellDoesWhatItsPreviewForesawWithoutEffects) {
  ExpectEverySpellForeseen({
      {"a new duel", 0, 30, {}, 30, {}},
      {"both wounded", 2, 12, {}, 18, {}},
  });
}

// The effects meet the casts and each other with their delays, and overload past their tops.
TEST_F(CastPreviewsTest, EverySpellDoesWhatItsPreviewForesawAmidEffects) {
  ExpectEverySpellForeseen({
      {"a shield and thorns against a tree", 2, 20, {{HealVine, 3}}, 30, {{Shield, 5}, {SpikyVine, 4}}},
      {"fire and earth high", 2, 25, {{Barrier, 8}, {BlazingSpeed, 3}}, 30, {{Barrier, 4}, {BlazingSpeed, 8}}},
      {"vines near their tops", 0, 22, {{SpikyVine, 8}, {Shield, 2}}, 30, {{HealVine, 8}, {Shield, 9}}},
  });
}

}  // namespace cast_previews_test
}  // namespace wx

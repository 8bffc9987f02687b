/*
 * Checks the components that turn a creature's effect changes into scene events, and the one that
 * hangs an effect's visuals on the body. Triggers are built on an inactive object below the
 * player, configured, and then activated, so they find their creature and targets already in
 * place. Events reach them through the player's effects manager, either by really applying and
 * changing an effect or by invoking the manager's event directly. Listeners append text to a
 * shared list, whose order is part of what is checked.
 */
#include "presentation/effect_event_triggers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "presentation/creature_animator_controller.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Reason = EffectChangeReason::ReasonType;

class EffectEventTriggersTest : public duel_test::DuelTest {
 protected:
  // The two settings are created by the member initialisers further down, which run before this
  // body, so they can be given their types here.
  EffectEventTriggersTest() {
    vine->type = EffectType::HealVine;
    frozen->type = EffectType::Frozen;
  }
  // A trigger of kind T on a new object below the player, set up by `setUp` before it is enabled.
  template <class T>
  T* MakeTrigger(const std::function<void(T&)>& setUp) {
    engine::GameObject* object = Make("trigger", player->gameObject());
    object->SetActive(false);
    auto* trigger = object->AddComponent<T>();
    setUp(*trigger);
    object->SetActive(true);
    return trigger;
  }
  // Returns the same object the manager was given, so a test can change its power afterwards and
  // the trigger sees it.
  std::shared_ptr<Effect> Apply(EffectType type, int power) {
    auto effect = std::make_shared<Effect>(type, EffectDurationType::Temporary, power);
    player->Effects()->ApplyEffect(effect, player, std::make_shared<EffectChangeReason>(Reason::Spell));
    return effect;
  }
  // The enemy casts at the player, who owns the effects and the triggers.
  std::shared_ptr<SpellCastInfo> CastOf(SpellSetting* spell) {
    return std::make_shared<SpellCastInfo>(enemy, player, spell, 0);
  }

  EffectSetting* vine = world().resources().CreateAt<EffectSetting>("Effects/vine", "vine");
  EffectSetting* frozen = world().resources().CreateAt<EffectSetting>("Effects/frozen", "frozen");
  SpellSetting* grow = MakeSpell("wood_in_grow");
  SpellSetting* burn = MakeSpell("fire_out_burn");
  std::vector<std::string> events;
};

// Power goes 5, 3, 6, 7 in the first part. The changed event carries the sign, while the increased
// and decreased events carry the size alone: losing 2 gives -2 and then 2.
TEST_F(EffectEventTriggersTest, APowerChangeBySpellRaisesItsSignedChangeThenItsSize) {
  // Applied before the trigger exists, so the trigger must find a running effect when it is
  // enabled, not only hear of new ones.
  const std::shared_ptr<Effect> effect = Apply(EffectType::HealVine, 5);
  auto* trigger = MakeTrigger<EffectPowerChangedBySpellEventTrigger>([&](auto& t) {
    t.targetEffectSetting = vine;
    t.targetEffectPowerChangedBySpells = {grow};
    t.OnPowerChanged.AddListener([&](int d) { events.push_back("changed " + std::to_string(d)); });
    t.OnPowerIncreased.AddListener([&](int d) { events.push_back("increased " + std::to_string(d)); });
    t.OnPowerDecreased.AddListener([&](int d) { events.push_back("decreased " + std::to_string(d)); });
    t.OnPowerChangedNotByTarget.AddListener([&] { events.push_back("not by target"); });
  });
  EXPECT_EQ(trigger->effectFound, effect);
  effect->LosePower(2, grow);
  effect->GainPower(3, grow);
  effect->GainPower(1, burn);
  EXPECT_THAT(events, ElementsAre("changed -2", "decreased 2", "changed 3", "increased 3", "not by target"));

  // Off the list filter, every spell counts; with an empty list nothing does.
  events.clear();
  trigger->isOnlyResponseByTargetSpells = false;
  effect->LosePower(1, burn);
  trigger->isOnlyResponseByTargetSpells = true;
  // The filter is on again but the list is empty. That last loss raises nothing at all, not even
  // the event for spells outside the list.
  trigger->targetEffectPowerChangedBySpells.clear();
  effect->LosePower(1, grow);
  EXPECT_THAT(events, ElementsAre("changed -1", "decreased 1"));
}

// Each case pairs the reason a trigger waits for with the reason that occurs. A matching reason is
// not enough: TimeElapse also needs no time left, Spell needs a listed spell, and PowerMax fires
// at 10 but not at 9. LoadFromSave does not fire even when it matches.
TEST_F(EffectEventTriggersTest, ARemovalCountsOnlyForItsReason) {
  struct Case {
    Reason target;
    Reason actual;
    int timeLeft;
    bool bySpellListed;
    bool fires;
  };
  for (const Case& c :
       {Case{Reason::TimeElapse, Reason::TimeElapse, 0, false, true},
        Case{Reason::TimeElapse, Reason::TimeElapse, 2, false, false},
        Case{Reason::TimeElapse, Reason::Spell, 0, true, false}, Case{Reason::Spell, Reason::Spell, 3, true, true},
        Case{Reason::Spell, Reason::Spell, 3, false, false}, Case{Reason::PowerMax, Reason::PowerMax, 10, false, true},
        Case{Reason::PowerMax, Reason::PowerMax, 9, false, false},
        Case{Reason::LoadFromSave, Reason::LoadFromSave, 1, false, false}}) {
    int fired = 0;
    engine::Ref<EffectRemovedEventTrigger> trigger = MakeTrigger<EffectRemovedEventTrigger>([&](auto& t) {
      t.targetReasonType = c.target;
      t.targetSpells = {grow};
      t.onRemovedByTargetReason.AddListener([&] { ++fired; });
    });
    // This effect is never applied to the player. Invoking the event by hand lets each case
    // combine any time left with any reason, without playing the game into that state.
    auto effect = std::make_shared<Effect>(EffectType::HealVine, EffectDurationType::Temporary, c.timeLeft);
    auto reason = std::make_shared<EffectChangeReason>(c.actual, CastOf(c.bySpellListed ? grow : burn));
    CreatureEffectsManager* effects = player->Effects();
    effects->EffectRemoved.Invoke(effects, effect, reason);
    EXPECT_EQ(fired, c.fires ? 1 : 0) << static_cast<int>(c.target) << " " << c.timeLeft;
    // The listener holds a reference to this round's `fired`, so the trigger must be gone before
    // the next round. Destroy takes effect with the frame, hence the Tick.
    engine::Destroy(trigger->gameObject());
    Tick();
  }
}

TEST_F(EffectEventTriggersTest, AppliedRemovedAndWorkedFollowTheirKindsAndTargets) {
  MakeTrigger<CreatureEffectEventTrigger>([&](auto& t) {
    t.TargetEffect = vine;
    t.onApplied.AddListener([&] { events.push_back("vine applied"); });
    t.onRemoved.AddListener([&] { events.push_back("vine removed"); });
  });
  // A work event counts if either its spell or the effect it worked on is listed, so the two lists
  // are alternatives and not joint conditions.
  MakeTrigger<EffectWorkedEventTrigger>([&](auto& t) {
    t.targetSpells = {grow};
    t.targetEffects = {frozen};
    t.onWorkedToTarget.AddListener([&] { events.push_back("worked"); });
  });
  const std::shared_ptr<Effect> ice = Apply(EffectType::Frozen, 2);
  const std::shared_ptr<Effect> plant = Apply(EffectType::HealVine, 2);
  CreatureEffectsManager* effects = player->Effects();
  // The same plant works three times: through the listed spell, through an unlisted one, and on
  // the frozen effect without any spell. The first and third count, which gives "worked" twice.
  effects->EffectWorked.Invoke(effects, plant, EffectWorkInfo{"at grow", true, CastOf(grow), nullptr});
  effects->EffectWorked.Invoke(effects, plant, EffectWorkInfo{"at burn", true, CastOf(burn), nullptr});
  effects->EffectWorked.Invoke(effects, plant, EffectWorkInfo{"at ice", true, nullptr, ice});
  effects->RemoveEffect(plant, std::make_shared<EffectChangeReason>(Reason::TimeElapse));
  // Frozen is applied and removed as well but adds nothing to the list, because the first trigger
  // follows the vine only.
  effects->RemoveEffect(ice, std::make_shared<EffectChangeReason>(Reason::TimeElapse));
  EXPECT_THAT(events, ElementsAre("vine applied", "worked", "worked", "vine removed"));
}

TEST_F(EffectEventTriggersTest, BatchesHangTwoUnitsAFrameAndClearingTakesThemDown) {
  engine::GameObject* model = Make("model", player->gameObject());
  model->AddComponent<CreatureAnimatorController>();
  // The hand sits two levels below the model, so the search for a body part has to go deeper than
  // direct children.
  Make("hand", Make("arm", model));
  engine::GameObject* visual = Make("vine visual", player->gameObject());
  visual->SetActive(false);
  auto* manager = visual->AddComponent<EffectEquipManager>();
  manager->equipmentInBatches = true;
  std::vector<engine::GameObject*> units;
  for (int i = 0; i < 5; ++i) {
    units.push_back(Make("leaf " + std::to_string(i), visual));
    // Moved off the origin so that the later check can tell a reset position from one that was
    // zero all along.
    units.back()->transform()->SetLocalPosition({1, 2, 3});
    manager->localedEquipments.push_back({"hand", units.back()->transform()});
  }
  engine::GameObject* stray = Make("stray", visual);
  // The model has no part named "tail". The entry must be passed over without stopping the others.
  manager->localedEquipments.push_back({"tail", stray->transform()});
  visual->SetActive(true);
  std::vector<size_t> hung;
  for (int frame = 0; frame < 4; ++frame) {
    Tick();
    hung.push_back(manager->equipedBodyUnits.size());
  }
  // Five leaves at two a frame give 2, 4 and 5. The fourth frame adds nothing, so the stray is not
  // counted, and it stays below the visual.
  EXPECT_THAT(hung, ElementsAre(2u, 4u, 5u, 5u));
  EXPECT_EQ(units[4]->transform()->parent()->gameObject()->name(), "hand");
  EXPECT_EQ(units[4]->transform()->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(stray->transform()->parent(), visual->transform());

  // The leaf now hangs on the hand and no longer below the visual, so clearing has to destroy it
  // there. The Ref turns false once its object is destroyed, where the raw pointer in `units`
  // would dangle.
  engine::Ref<engine::GameObject> first(units[0]);
  manager->ClearEffectEquipment();
  Tick();
  EXPECT_FALSE(first);
  EXPECT_TRUE(manager->equipedBodyUnits.empty());
}

}  // namespace
}  // namespace wx

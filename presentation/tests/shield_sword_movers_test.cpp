/*
 * Follows a shield and a sword as their movers place them. ShieldMover fills the in and out ends
 * of the shield's move and rotate widgets and lets the transition manager play them, or hands the
 * shield to a copier that trails a body point. SwordMover hangs the sword on a projectile and
 * passes its arrival on as one of two events. The shield fixture gives both creatures body points
 * at known places and puts the shield under the player, so expected positions can be worked out by
 * hand.
 */
#include "presentation/shield_sword_movers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_cast_spell_settings.h"
#include "duel/tests/duel_test.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "motion/movement/constant_motion.h"
#include "presentation/creature_body_parts.h"
#include "presentation/spell_projectile.h"
#include "rules/spells/spell_cast_info.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class ShieldMoverTest : public duel_test::DuelTest {
 protected:
  void SetUp() override {
    DuelTest::SetUp();
    for (Creature* creature : {player, enemy}) {
      auto* parts = Make(creature->name() + " model", creature->gameObject())->AddComponent<CreatureBodyParts>();
      parts->chest = Make("chest", parts->gameObject())->transform();
      parts->shieldEquipPoint = Make("shieldEquipPoint", parts->gameObject())->transform();
      parts->shieldBackCarryPoint = Make("shieldBackCarryPoint", parts->gameObject())->transform();
      parts->handLeft = Make("handLeft", parts->gameObject())->transform();
    }
    enemy->BodyParts()->chest->SetPosition({0, 1.5f, 10});
    player->BodyParts()->shieldEquipPoint->SetPosition({0.5f, 1, 0});
    player->BodyParts()->shieldBackCarryPoint->SetPosition({0, 1.2f, -0.3f});

    engine::GameObject* holder = Make("shield holder", player->gameObject());
    mover = holder->AddComponent<ShieldMover>();
    shield = Make("shield", holder)->transform();
    manager = shield->gameObject()->AddComponent<WidgetTransitionManager>();
    move = shield->gameObject()->AddComponent<MoveTransitionWidget>();
    rotate = shield->gameObject()->AddComponent<RotateTransitionWidget>();
    copier = shield->gameObject()->AddComponent<CopyTransformValues>();
    // The copier follows position alone; the shield's turn is left to the rotate widget.
    copier->copyRotation = false;
    mover->targetTransform = shield;
    power = holder->AddComponent<FloatBehaviour>();
    power->SetMaxValueAsFloat(99);
    mover->effectPower = power;
    settings = world().resources().CreateAt<CreatureActionCastSpellSettings>("shield settings", "cast_spell");
    mover->spellSettings = settings;
  }

  SpellSetting* ResponseSpell(const std::string& name, BlockHeightTypes height) {
    // A spell moves the shield when it is listed in shieldResponseSpells; one made by MakeSpell
    // alone, like "other" below, is ignored.
    SpellSetting* spell = MakeSpell(name);
    spell->blockHeightType = height;
    mover->shieldResponseSpells.push_back(spell);
    return spell;
  }

  ShieldMover* mover = nullptr;
  engine::Transform* shield = nullptr;
  WidgetTransitionManager* manager = nullptr;
  MoveTransitionWidget* move = nullptr;
  RotateTransitionWidget* rotate = nullptr;
  CopyTransformValues* copier = nullptr;
  FloatBehaviour* power = nullptr;
  CreatureActionCastSpellSettings* settings = nullptr;
};

TEST_F(ShieldMoverTest, TheGroundOffsetRisesWithTheShieldsPower) {
  struct Case {
    float power;
    float y;
  };
  // The height is 0.27 plus 0.01 per point of power: 0.27 + 0.03 = 0.30 at 3, and 0.27 + 0.09 =
  // 0.36 at 9.
  for (const Case& c : {Case{3, 0.30f}, Case{9, 0.36f}, Case{0, 0.27f}}) {
    power->SetValueAsFloat(c.power);
    ExpectNear(mover->ShieldGroundOffSet(), {0, c.y, 0});
  }
}

TEST_F(ShieldMoverTest, AnOpponentsCastMovesTheShieldByTheSpellsBlockHeight) {
  power->SetValueAsFloat(3);
  SpellSetting* low = ResponseSpell("low", BlockHeightTypes::Low);
  SpellSetting* middle = ResponseSpell("middle", BlockHeightTypes::Middle);
  SpellSetting* other = MakeSpell("other");
  Tick();  // the mover starts and gathers the low spells as its ground list
  ASSERT_EQ(mover->groundSpellSettings.size(), 1u);

  // At power 3 a low block stands 0.30 above the chest height of 1.5, at 1.8; a middle block stays
  // at 1.5. In depth each adds its own distance setting to the chest's 10.
  struct Case {
    SpellSetting* spell;
    engine::Vector3 posIn;
  };
  // The enemy's chest is at (0, 1.5, 10); the shield's parent sits at the player's origin.
  for (const Case& c : {Case{low, {0, 1.5f + 0.30f, 10 + settings->blockDistanceLowPosition}},
                        Case{middle, {0, 1.5f, 10 + settings->blockDistanceMiddlePosition}}}) {
    SpellCastInfo cast(player, enemy, c.spell, 0);
    mover->MoveShieldByOpponentCast(&cast);
    Tick();
    ExpectNear(move->PosIn(), c.posIn);
    EXPECT_TRUE(manager->IsInOrTransitionIn());
  }
  // A marker unlike either position above, so finding it unchanged shows that the unlisted spell
  // and the null cast were both ignored.
  move->SetPosIn({7, 7, 7});
  SpellCastInfo unrelated(player, enemy, other, 0);
  mover->MoveShieldByOpponentCast(&unrelated);
  mover->MoveShieldByOpponentCast(nullptr);
  Tick();
  ExpectNear(move->PosIn(), {7, 7, 7});
}

TEST_F(ShieldMoverTest, AMoveTurnsTheShieldFromItsAnglesLessAFullTurn) {
  shield->SetLocalEulerAngles({10, 0, 350});
  shield->SetLocalPosition({1, 2, 3});
  // The turn starts from the current angles less 360, giving 10 - 360 = -350, 0 - 360 = -360 and
  // 350 - 360 = -10, and ends at zero. The move starts from the current local position.
  mover->MoveShieldTo({0, 1, 0.5f});
  ExpectNear(rotate->outEulerAngles, {-350, -360, -10});
  ExpectNear(rotate->inEulerAngles, {0, 0, 0});
  ExpectNear(move->PosOut(), {1, 2, 3});
  ExpectNear(move->PosIn(), {0, 1, 0.5f});

  // Without a power number the shield stays put.
  mover->effectPower = nullptr;
  mover->MoveShieldTo({5, 5, 5});
  ExpectNear(move->PosIn(), {0, 1, 0.5f});
}

TEST_F(ShieldMoverTest, TheFollowingSpeedFollowsTheHandsDistanceUntilItIsSetByHand) {
  player->BodyParts()->handLeft->SetPosition({0, 0, 0.5f});
  mover->SetShieldFollowParent();
  EXPECT_EQ(copier->Target(), player->BodyParts()->shieldEquipPoint.get());
  EXPECT_TRUE(copier->enabled());
  // The smooth time is computed from the hand's place during the frame, so it is there after a
  // tick.
  Tick();
  EXPECT_NEAR(copier->smoothPosition.followSmoothTime, 1.0f, 1e-4);

  mover->SetShieldPositionFollowSmooth(0.2f);
  // Moving the hand would change a computed smooth time at the next tick; 0.2 staying shows that
  // the value set by hand wins.
  player->BodyParts()->handLeft->SetPosition({0, 0, 1});
  Tick();
  EXPECT_FLOAT_EQ(copier->smoothPosition.followSmoothTime, 0.2f);

  mover->SetShieldFollowBackCarryPoint();
  EXPECT_EQ(copier->Target(), player->BodyParts()->shieldBackCarryPoint.get());
  mover->UnlockFollowing();
  EXPECT_FALSE(copier->enabled());
}

class SwordMoverTest : public duel_test::DuelTest {};

TEST_F(SwordMoverTest, ABlockedArrivalRaisesOnlyTheBlockedEventAndADestroyedProjectileIsLetGo) {
  auto* mover = Make("sword holder")->AddComponent<SwordMover>();
  engine::Transform* sword = Make("sword")->transform();
  mover->targetTransform = sword;
  std::vector<std::string> events;
  mover->onProjectileArrival.AddListener([&] { events.push_back("arrival"); });
  mover->onProjectileArrivalWithBlocked.AddListener([&] { events.push_back("blocked"); });

  engine::GameObject* bolt = Make("bolt");
  auto* projectile = bolt->AddComponent<SpellProjectile>();
  // Parents the sword to the bolt, tips it 90 degrees about x and starts listening to the
  // projectile's arrival, so the SpellProjectile must be on the bolt by now.
  mover->SetProjectileAsParent(bolt->transform());
  EXPECT_EQ(sword->parent(), bolt->transform());
  ExpectNear(sword->localEulerAngles(), {90, 0, 0});
  // True means the arrival was blocked; the two mover events exclude each other, one per arrival.
  projectile->onArrival.Invoke(true);
  EXPECT_THAT(events, ElementsAre("blocked"));
  projectile->onArrival.Invoke(false);
  EXPECT_THAT(events, ElementsAre("blocked", "arrival"));

  // The projectile goes on its own; the mover holds no dangling handle to it.
  sword->SetParent(nullptr);
  world().Destroy(bolt);
  Tick();
  EXPECT_EQ(mover->MyProjectile(), nullptr);
  // The mover is torn down when its projectile is already gone, so its clean-up must cope with
  // having nothing to detach from.
  world().Destroy(mover->gameObject());
  Tick();
}

}  // namespace
}  // namespace wx

// The lasting effects' own visuals as the duel shows them: the thorn vine grows with its power and
// ends as its effect does, and the shield stands before its owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "media/paths/bezier_path.h"
#include "presentation/creature_body_parts.h"
#include "presentation/particle_helpers.h"
#include "presentation/plant_parts.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/tree_branch.h"
#include "presentation/vine.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"
#include "transitions/transform_transitions.h"

namespace wx {
namespace {

// Every test starts from a loaded duel with two creatures standing in it. Spells go through the
// player's real casting path, effects are read from a creature's effects manager, and their
// visuals are found by component type under that creature.
class EffectVisualsContentTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content goes in before the scene load, the same order the game's own start uses.
    RegisterGameContent(world());
    ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
    // The round controller's creature sequence is read only after these frames have run.
    RunFor(1.5f);
    const auto& sequence = GameController::RoundController()->CreatureSequence();
    player = sequence[0].get();
    computer = sequence[1].get();
    for (Creature* creature : {player, computer}) {
      // The total is raised before the current value, so the current hit points are never above
      // the total. A thousand points leave room for the several casts one test makes in the same
      // duel.
      creature->Stats()->hpTotal = 1000;
      creature->Stats()->SetHpCurrent(1000);
    }
  }

  // Until the cast has played out.
  void Cast(SpellType spell, int bonus) {
    // Only the player's actions are waited for. If none is pending straight after the call, the
    // wait runs no frame at all and the closing second is the only time that passes.
    player->CastSpell(SpellSetting::GetBySpellType(spell), bonus);
    RunWhile([&] { return !player->ActionController().AllComplete(); });
    RunFor(1);
  }
  // The condition is asked before each frame, so one that is false from the start costs no frame,
  // and one that turns false after three frames stops there. The 1200-frame limit keeps a
  // condition that never ends from hanging the run. Reaching it is not reported here, so the
  // expectations after the call have to catch it.
  void RunWhile(const std::function<bool()>& going) {
    for (int frame = 0; frame < 1200 && going(); ++frame) Tick();
  }

  // The visual of the kind on the creature that is not on its way out.
  template <class T>
  T* Shown(Creature* creature) {
    // The search covers the whole world, so the owner is checked through the parents. Skipping
    // objects with a pending destroy matters when a new visual is looked for while an earlier one
    // of the same kind is still being removed.
    for (T* found : world().FindObjectsOfType<T>())
      if (found->template GetComponentInParent<Creature>() == creature && !found->gameObject()->IsDestroyPending())
        return found;
    return nullptr;
  }

  // Both stay null if the scene fails to load, because the assertion leaves SetUp early; the test
  // body is then not run.
  Creature* player = nullptr;
  Creature* computer = nullptr;
};

// The same life of a vine is played three times in one duel, once for each way of ending. Each
// round casts anew, checks the growth, the prick and the gain of power, then ends the effect and
// looks at the vine in the short time it outlives it.
TEST_F(EffectVisualsContentTest, AThornVineGrowsWithItsPowerAndEndsAsItsEffectGoes) {
  // The end step removes the effect but must leave the vine in the world, since the shows step
  // inspects it right afterwards.
  struct Ending {
    const char* how;
    std::function<void(const std::shared_ptr<Effect>&)> end;
    std::function<void(VineController&)> shows;
  };
  const Ending endings[] = {
      {"burnt by a fire spell",
       [&](const std::shared_ptr<Effect>& effect) {
         player->CastSpell(SpellSetting::GetBySpellType(SpellType::FireOutFlame), 0);
         // The index turns negative once the manager has dropped the effect, so the wait stops on
         // the very frame the fire takes it. One more frame follows, and the vine is then looked
         // at while it burns.
         RunWhile([&] { return computer->Effects()->GetIndexOfEffect(effect) >= 0; });
         Tick();
       },
       [](VineController& vine) {
         EXPECT_FALSE(vine.MeshRenderer()->enabled());
         std::vector<bool> burning;
         // The second child of each point is its flame, lit on every other point: 1, 3 and 5 of
         // the six. Comparing whole vectors also fixes the number of points at six.
         for (engine::Transform* point : vine.MeshPoints())
           burning.push_back(point->GetChild(1)->gameObject()->activeSelf());
         EXPECT_EQ(burning, (std::vector<bool>{false, true, false, true, false, true}));
       }},
      {"withered by time",
       [&](const std::shared_ptr<Effect>& effect) {
         // The whole power is used up in one step and the removal is made by hand with the time
         // reason, so no rounds have to be played.
         effect->ElapseTime(effect->Power());
         computer->Effects()->RemoveEffect(
             effect, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
         RunFor(1);
       },
       [](VineController& vine) {
         // Back into its root.
         for (engine::Transform* point : vine.MeshPoints())
           EXPECT_EQ(point->GetComponent<BezierMoveTransitionWidget>()->BezierProgressIn(), 0);
         // With every point back at the start of its path, the tip lies less than one unit from
         // the root.
         EXPECT_LT(
             engine::Vector3::Distance(vine.MeshPoints().back()->position(), vine.MeshPoints().front()->position()), 1);
       }},
      {"spent at its full power",
       [&](const std::shared_ptr<Effect>& effect) {
         // The gain is the difference to the maximum, so the power lands exactly on it whatever
         // the earlier steps left. Nothing here removes the effect; the wait is for that to happen
         // by itself.
         effect->GainPower(Effect::MaxPower - effect->Power());
         RunWhile([&] { return computer->Effects()->GetIndexOfEffect(effect) >= 0; });
         RunFor(1);
       },
       [](VineController& vine) {
         // Lying on the ground, the tube with it.
         EXPECT_TRUE(vine.isMeshConstraintOnBone);
         const std::vector<engine::Transform*> points = vine.MeshPoints();
         // The root, point 0, is left out. Child i of the bone pairs with mesh point i, so the
         // first check puts the bone on the ground and the second shows that the tube has followed
         // it.
         for (int i = 1; i < 6; ++i) {
           engine::Transform* bonePoint = vine.VineBone()->transform()->GetChild(i);
           EXPECT_NEAR(bonePoint->localPosition().y, 0, 1e-3) << i;
           EXPECT_LT(engine::Vector3::Distance(points[static_cast<size_t>(i)]->position(), bonePoint->position()), 1e-2)
               << i;
         }
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.how);
    Cast(SpellType::WoodOutThorn, 0);
    // This shared pointer keeps the effect alive after the manager lets go of it, so the end steps
    // can go on asking for its index.
    const std::shared_ptr<Effect> effect = computer->Effects()->GetEffectOfType(EffectType::SpikyVine);
    ASSERT_TRUE(effect);
    // The reference turns false when the vine is destroyed. The last check of the loop relies on
    // that, where a plain pointer would be left dangling.
    const engine::Ref<VineController> vine(Shown<VineController>(computer));
    ASSERT_TRUE(vine);
    // Its points woke on its bone.
    EXPECT_FALSE(logs().Has(engine::LogType::Warning, "No bezierPath assign to this widget, transition can not work!"));
    EXPECT_TRUE(vine->MeshRenderer()->enabled());
    // Equal values mean the drawn growth has caught up with the growth the power asks for.
    EXPECT_FLOAT_EQ(vine->lastVineGrowProgress, vine->VineGrowProgress());
    // Rings of three thorns every fifth of the way.
    ASSERT_EQ(vine->spikeControllers.size(), 1u);
    ASSERT_EQ(vine->spikeControllers[0]->spikyRings.size(), 5u);
    EXPECT_EQ(vine->spikeControllers[0]->spikyRings[0]->Spikes().size(), 3u);
    // A prick swells the thorns to two and a half times their size and back.
    engine::GameObject* thorn = vine->spikeControllers[0]->spikyRings[0]->Spikes()[0].get();
    // The size is copied before the prick, as both the swollen and the restored size are measured
    // against it.
    const engine::Vector3 size = thorn->transform()->localScale();
    // Reporting the work directly spares playing a round. The target scale is read with no frame
    // in between, so it has to be set within this call.
    computer->Effects()->OnEffectWorked(effect, EffectWorkInfo{{}, false, nullptr, effect});
    EXPECT_EQ(thorn->GetComponent<ScaleTransitionWidget>()->ScaleIn(), size * 2.5f);
    RunFor(1);
    EXPECT_EQ(thorn->transform()->localScale(), size);
    // A spell raises its power, and the vine grows on.
    const float before = vine->VineGrowProgress();
    effect->GainPower(1);
    RunFor(1);
    EXPECT_GT(vine->VineGrowProgress(), before);
    EXPECT_FLOAT_EQ(vine->lastVineGrowProgress, vine->VineGrowProgress());

    ending.end(effect);
    // The vine must still be there after its effect has gone, by one frame when burnt and by a
    // full second in the other two endings.
    ASSERT_TRUE(vine);
    ending.shows(*vine);
    // It goes a moment after its effect.
    RunFor(1.5f);
    EXPECT_FALSE(vine);
  }
}

// The Tree of Life: three branches as large as its power, each with its leaves grown; from power 8
// a bud on each, open from 9, when a spell's watering also bears fruit, which goes into the mage
// at the next heal; fire burns the branches.
TEST_F(EffectVisualsContentTest, TheTreeOfLifeGrowsBranchesLeavesFlowersAndFruitThatItsMageTakesIn) {
  Cast(SpellType::WoodInTree, 0);
  const std::shared_ptr<Effect> tree = player->Effects()->GetEffectOfType(EffectType::HealVine);
  ASSERT_TRUE(tree);
  // Gaining the difference sets the power to exactly 8 from any start; from 3, for example, it
  // would gain 5.
  tree->GainPower(8 - tree->Power());
  RunFor(1.5f);
  std::vector<TreeBranch*> branches;
  for (TreeBranch* branch : world().FindObjectsOfType<TreeBranch>())
    if (branch->GetComponentInParent<Creature>() == player) branches.push_back(branch);
  ASSERT_EQ(branches.size(), 3u);
  for (TreeBranch* branch : branches) {
    EXPECT_GT(branch->transform()->localScale().y, 0.8f) << "nearly full at power 8";
    ASSERT_EQ(branch->Leaves.size(), 5u);
    for (const auto& leaf : branch->Leaves) {
      EXPECT_TRUE(leaf->isGrown);
      EXPECT_TRUE(leaf->MeshRenderer()->enabled());
    }
    ASSERT_TRUE(branch->GetFlowerController());
    EXPECT_TRUE(branch->GetFlowerController()->hasFlowerBone) << "a bud at 8";
    EXPECT_FALSE(branch->GetFlowerController()->flowered);
  }

  // Watered to 9: the flowers open and each branch bears a fruit.
  tree->GainPower(1, SpellSetting::GetBySpellType(SpellType::WaterInRain));
  RunFor(1.5f);
  std::vector<FruitController*> fruits;
  for (TreeBranch* branch : branches) {
    EXPECT_TRUE(branch->GetFlowerController()->flowered);
    for (const auto& petal : branch->GetFlowerController()->FlowerPetals) EXPECT_TRUE(petal->isGrown);
    ASSERT_TRUE(branch->fruitBranch);
    fruits.push_back(branch->fruitBranch->GetComponent<FruitController>());
    EXPECT_TRUE(fruits.back()->MeshRenderer()->enabled());
  }
  // The tree's visual is a vine controller as well, so the same search finds it, this time on the
  // caster.
  const VineController* vine = Shown<VineController>(player);
  ASSERT_TRUE(vine);
  EXPECT_EQ(vine->Flowers.size(), 2u) << "the tree's vine flowers too";

  // A heal: the fruit goes into the mage, the leaves glow.
  player->Effects()->OnEffectWorked(tree, EffectWorkInfo{{}, true, nullptr, tree});
  // No frame runs after the heal is reported, so hiding the fruit, naming its mage and starting
  // the particles all have to happen inside that call.
  for (FruitController* fruit : fruits) {
    EXPECT_FALSE(fruit->MeshRenderer()->enabled());
    EXPECT_EQ(fruit->GetCreature(), player);
    EXPECT_TRUE(fruit->fruitParticle->isPlaying());
  }
  EXPECT_TRUE(branches[0]->Leaves[0]->healAdditionParticle->isPlaying());

  // Fire burns the branches.
  const engine::Ref<TreeBranch> burnt(branches[0]);
  // No fire spell is cast here. The reason alone carries one, with the computer as caster and the
  // player as target, and that is enough for the branches to burn.
  player->Effects()->RemoveEffect(tree,
                                  std::make_shared<EffectChangeReason>(std::make_shared<SpellCastInfo>(
                                      computer, player, SpellSetting::GetBySpellType(SpellType::FireOutFlame), 0)));
  Tick();
  ASSERT_TRUE(burnt);
  // A newly attached child comes last, so the flame is looked for at the end of the children.
  EXPECT_EQ(burnt->transform()->GetChild(burnt->transform()->childCount() - 1)->name(), "fire(Clone)");
}

TEST_F(EffectVisualsContentTest, AShieldSlidesOutBeforeItsOwnerTowardsTheOpponentAndBackWhenItGoes) {
  Cast(SpellType::MetalInShield, 0);
  ShieldMover* mover = Shown<ShieldMover>(player);
  ASSERT_TRUE(mover);
  const engine::Vector3 chest = player->BodyParts()->GetBodyPartByName("chest")->position();
  const engine::Vector3 other = computer->BodyParts()->GetBodyPartByName("chest")->position();
  const engine::Ref<engine::Transform> plate = mover->targetTransform;
  // The points move as the mages breathe.
  EXPECT_NEAR(engine::Vector3::Distance(plate->position(), chest), 115, 5);
  // The two distances together place the plate between the mages. If the chests were 400 apart, it
  // would be 115 from one and 285 from the other, which add up to 400 only on the line joining
  // them.
  EXPECT_NEAR(engine::Vector3::Distance(plate->position(), other), engine::Vector3::Distance(chest, other) - 115, 5);

  const std::shared_ptr<Effect> shield = player->Effects()->GetEffectOfType(EffectType::Shield);
  ASSERT_TRUE(shield);
  shield->ElapseTime(shield->Power());
  player->Effects()->RemoveEffect(shield,
                                  std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
  RunFor(1);
  // The plate must outlast its effect by this second, or there would be no position left to
  // compare with the mover's own.
  ASSERT_TRUE(plate);
  EXPECT_LT(engine::Vector3::Distance(plate->position(), mover->transform()->position()), 1);
}

}  // namespace
}  // namespace wx
